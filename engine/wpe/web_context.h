// Creation of the process's one WebKitWebContext, with the web-process module beside it.
#ifndef NEMBRA_ENGINE_WPE_WEB_CONTEXT_H_
#define NEMBRA_ENGINE_WPE_WEB_CONTEXT_H_

#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

namespace Nembra::engine {

// Sets up the fdo backend and creates the context. Runs on the UI thread after it pushed
// its own GMainContext. moduleFile is the web-process module (empty: none); the web
// process loads only it. Returns null when the backend cannot be loaded.
WebKitWebContext* createWebContext(const std::string& moduleFile, bool sandbox);

// The private folder that holds the web-process module's link; empty when there is none.
// It is removed at process exit.
std::string webProcessModuleDirectory();

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_WEB_CONTEXT_H_
