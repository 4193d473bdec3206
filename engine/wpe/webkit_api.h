// The calls that WebKit's API 1.1 (WPE WebKit 2.38) and API 2.0 (2.40 and later) spell
// differently, one helper each, so that the rest of the engine reads the same on both.
// UI thread only, as every WebKit call of the UI process.
#ifndef NEMBRA_ENGINE_WPE_WEBKIT_API_H_
#define NEMBRA_ENGINE_WPE_WEBKIT_API_H_

#include <string>

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebViewBackend WebKitWebViewBackend;
typedef struct _WebKitSettings WebKitSettings;
typedef struct _WebKitMemoryPressureSettings WebKitMemoryPressureSettings;

namespace Nembra::engine {

class EngineEnvironment;

// A context whose pages keep nothing on disk. On API 2.0 that is the views' network session,
// one ephemeral session for the process, which newWebView gives to each view. Its web processes
// follow the memory settings.
WebKitWebContext* newEphemeralWebContext(WebKitMemoryPressureSettings* memory);
bool keepsNothingOnDisk(WebKitWebContext* context);

// A view on the context, or a popup view in its opener's web process.
WebKitWebView* newWebView(WebKitWebViewBackend* backend, WebKitWebContext* context, WebKitWebView* opener);

// The folder of web-process modules. moduleFolder is where the module really lies (the folder
// holds a link to it): WebKit's sandbox, where there is one, must let the web process read it.
void setWebProcessModuleFolder(WebKitWebContext* context, const std::string& folder, const std::string& moduleFolder);

// WebKit's web-process sandbox. API 1.1 sets it on the context; API 2.0 has no call for it:
// its sandbox is on unless the UI process's environment turns it off when a web process
// starts, so configureSandbox puts that into the engine's environment. Both run before the
// first web process; a sandbox turned off is said once on standard error (API 2.0 only, whose
// default is on).
void configureSandbox(bool enabled, EngineEnvironment& environment);
void setSandbox(WebKitWebContext* context, bool enabled);
bool sandboxEnabled(WebKitWebContext* context);

// Runs the script in the main frame's page world; its result is dropped.
void runScript(WebKitWebView* view, const std::string& code);

// Settings that depend on how the web process renders, applied to every view.
void fitSettingsToRendering(WebKitSettings* settings);

// True when the web processes can render only in software (Mesa's llvmpipe): no GPU render
// node can be opened, or Mesa is told to render in software.
bool renderingInSoftware();

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_WEBKIT_API_H_
