// The engine's entry for the web-process module: a C symbol of libnembra that the module looks
// up with dlsym, so that the module needs neither WebKit's headers nor the library's C++ names.
#ifndef NEMBRA_ENGINE_WEBPROCESS_WEB_EXTENSION_ENTRY_H_
#define NEMBRA_ENGINE_WEBPROCESS_WEB_EXTENSION_ENTRY_H_

#define NEMBRA_WEB_EXTENSION_ENTRY "nembraSetWebExtension"

// Hands the engine WebKit's web-process extension object of this web process. Call it on the web
// process's main thread before CefExecuteProcess; from then on that thread is TID_RENDERER.
extern "C" void nembraSetWebExtension(void* extension);

#endif  // NEMBRA_ENGINE_WEBPROCESS_WEB_EXTENSION_ENTRY_H_
