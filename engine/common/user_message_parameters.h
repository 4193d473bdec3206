// Process messages as the parameters of WebKit's user messages, which carry them between the
// UI process and a web process: the arguments as an array of byte strings, so that a string
// keeps every character, NUL too.
#ifndef NEMBRA_ENGINE_COMMON_USER_MESSAGE_PARAMETERS_H_
#define NEMBRA_ENGINE_COMMON_USER_MESSAGE_PARAMETERS_H_

#include <memory>

#include "include/cef_process_message.h"

typedef struct _GVariant GVariant;

namespace Nembra::engine {

// The web process's console messages to the UI process: arguments level (a CEF log severity),
// text, source URL and line, each as a string. Not a name the library sends.
constexpr const char kConsoleMessageName[] = "nembra.engine.console";

// A strong (non-floating) reference, dropped with the pointer.
using VariantRef = std::shared_ptr<GVariant>;

// The message's arguments as user-message parameters (type "aay").
VariantRef messageParameters(CefRefPtr<CefProcessMessage> message);

// The message a user message of that name and those parameters stands for; parameters of
// another type give no arguments.
CefRefPtr<CefProcessMessage> messageFromUserMessage(const char* name, GVariant* parameters);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_COMMON_USER_MESSAGE_PARAMETERS_H_
