// WebKit's load errors as CEF's net error codes and names.
#ifndef NEMBRA_ENGINE_WPE_BROWSER_LOAD_ERRORS_H_
#define NEMBRA_ENGINE_WPE_BROWSER_LOAD_ERRORS_H_

#include <cstdint>

#include "include/internal/cef_types.h"

typedef uint32_t GQuark;

namespace Nembra::engine {

// The CEF code for a GError of a failed load (WebKit's network and policy domains, GIO,
// the resolver, TLS and libsoup). Unknown errors are ERR_FAILED.
cef_errorcode_t netErrorFromLoadError(GQuark domain, int code);

// The CEF code for a certificate that failed the GTlsCertificateFlags checks.
cef_errorcode_t netErrorFromTlsFlags(unsigned flags);

// CEF's name for the code, such as "ERR_CONNECTION_REFUSED"; "ERR_FAILED" for a code it
// does not know.
const char* netErrorName(cef_errorcode_t code);

}  // namespace Nembra::engine

#endif  // NEMBRA_ENGINE_WPE_BROWSER_LOAD_ERRORS_H_
