// Each table maps one error domain's codes; a domain missing from the tables is ERR_FAILED.
#include "wpe/browser_load_errors.h"

#include <gio/gio.h>
#include <libsoup/soup.h>
#include <wpe/webkit.h>

#include <initializer_list>

namespace Nembra::engine {
namespace {

// One row of a domain's table. The code is a plain int because each domain has its own
// enumeration, and it means something only within that domain.
struct CodeMapping {
  int from;
  cef_errorcode_t to;
};

// Scans from the front, so the first row wins if a code is listed twice; a code without a row
// gives otherwise. The list only refers to an array that lives as long as the caller's statement,
// so it must not be kept.
cef_errorcode_t lookUp(std::initializer_list<CodeMapping> table, int code, cef_errorcode_t otherwise) {
  for (const CodeMapping& entry : table)
    if (entry.from == code) return entry.to;
  return otherwise;
}

// The row for a cancelled load matters beyond its name: BrowserHost::onLoadFailed recognises a
// load it has already reported as aborted only if the code here is ERR_ABORTED.
cef_errorcode_t fromWebKitNetwork(int code) {
  return lookUp({{WEBKIT_NETWORK_ERROR_CANCELLED, ERR_ABORTED},
                 {WEBKIT_NETWORK_ERROR_TRANSPORT, ERR_CONNECTION_FAILED},
                 {WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, ERR_UNKNOWN_URL_SCHEME},
                 {WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, ERR_FILE_NOT_FOUND}},
                code, ERR_FAILED);
}

// A navigation that policy turned into something else (a download, an external scheme) is
// not a failure a page should be shown for: CEF reports those as aborted.
cef_errorcode_t fromWebKitPolicy(int code) {
  return lookUp({{WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE, ERR_ABORTED},
                 {WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI, ERR_UNKNOWN_URL_SCHEME},
                 {WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, ERR_ABORTED},
                 {WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT, ERR_UNSAFE_PORT}},
                code, ERR_FAILED);
}

// The rows keep a missing name apart from a missing file: G_IO_ERROR_HOST_NOT_FOUND is about the
// host, G_IO_ERROR_NOT_FOUND about the file. GIO gives a broken pipe the same value as
// G_IO_ERROR_CONNECTION_CLOSED, so it comes out as ERR_CONNECTION_CLOSED too.
cef_errorcode_t fromGio(int code) {
  return lookUp({{G_IO_ERROR_CONNECTION_REFUSED, ERR_CONNECTION_REFUSED},
                 {G_IO_ERROR_TIMED_OUT, ERR_CONNECTION_TIMED_OUT},
                 {G_IO_ERROR_CANCELLED, ERR_ABORTED},
                 {G_IO_ERROR_HOST_NOT_FOUND, ERR_NAME_NOT_RESOLVED},
                 {G_IO_ERROR_HOST_UNREACHABLE, ERR_ADDRESS_UNREACHABLE},
                 {G_IO_ERROR_NETWORK_UNREACHABLE, ERR_INTERNET_DISCONNECTED},
                 {G_IO_ERROR_CONNECTION_CLOSED, ERR_CONNECTION_CLOSED},
                 {G_IO_ERROR_NOT_CONNECTED, ERR_CONNECTION_FAILED},
                 {G_IO_ERROR_NOT_FOUND, ERR_FILE_NOT_FOUND},
                 {G_IO_ERROR_PERMISSION_DENIED, ERR_ACCESS_DENIED},
                 {G_IO_ERROR_INVALID_ARGUMENT, ERR_INVALID_ARGUMENT}},
                code, ERR_FAILED);
}

// A temporary failure is not told apart from a name that does not exist.
cef_errorcode_t fromResolver(int code) {
  return lookUp({{G_RESOLVER_ERROR_NOT_FOUND, ERR_NAME_NOT_RESOLVED},
                 {G_RESOLVER_ERROR_TEMPORARY_FAILURE, ERR_NAME_NOT_RESOLVED}},
                code, ERR_FAILED);
}

// Unlike the other tables, this one falls back to ERR_SSL_PROTOCOL_ERROR, so a failed handshake
// still shows as a TLS problem.
cef_errorcode_t fromTls(int code) {
  return lookUp({{G_TLS_ERROR_BAD_CERTIFICATE, ERR_CERT_INVALID},
                 {G_TLS_ERROR_CERTIFICATE_REQUIRED, ERR_SSL_PROTOCOL_ERROR}},
                code, ERR_SSL_PROTOCOL_ERROR);
}

// Restarts share the redirects' code: either way the session gave up after too many repeats of one
// request.
cef_errorcode_t fromSoup(int code) {
  return lookUp({{SOUP_SESSION_ERROR_PARSING, ERR_INVALID_RESPONSE},
                 {SOUP_SESSION_ERROR_ENCODING, ERR_INVALID_RESPONSE},
                 {SOUP_SESSION_ERROR_TOO_MANY_REDIRECTS, ERR_TOO_MANY_REDIRECTS},
                 {SOUP_SESSION_ERROR_TOO_MANY_RESTARTS, ERR_TOO_MANY_REDIRECTS},
                 {SOUP_SESSION_ERROR_REDIRECT_NO_LOCATION, ERR_INVALID_RESPONSE},
                 {SOUP_SESSION_ERROR_REDIRECT_BAD_URI, ERR_INVALID_URL}},
                code, ERR_FAILED);
}

}  // namespace

// The domain has to be settled first because codes repeat between domains: 1 is
// G_IO_ERROR_NOT_FOUND, hence ERR_FILE_NOT_FOUND, but also G_RESOLVER_ERROR_TEMPORARY_FAILURE,
// hence ERR_NAME_NOT_RESOLVED. Quarks are handed out at run time, so a switch cannot take them.
cef_errorcode_t netErrorFromLoadError(GQuark domain, int code) {
  if (domain == WEBKIT_NETWORK_ERROR) return fromWebKitNetwork(code);
  if (domain == WEBKIT_POLICY_ERROR) return fromWebKitPolicy(code);
  if (domain == G_IO_ERROR) return fromGio(code);
  if (domain == G_RESOLVER_ERROR) return fromResolver(code);
  if (domain == G_TLS_ERROR) return fromTls(code);
  if (domain == SOUP_SESSION_ERROR) return fromSoup(code);
  return ERR_FAILED;
}

// Several flags may be set but one code is returned, so the order of the tests ranks them. Flags
// 9, unknown CA (1) with expired (8), give ERR_CERT_AUTHORITY_INVALID. What no test names, such as
// a revoked certificate, ends as ERR_CERT_INVALID.
cef_errorcode_t netErrorFromTlsFlags(unsigned flags) {
  if (flags & G_TLS_CERTIFICATE_UNKNOWN_CA) return ERR_CERT_AUTHORITY_INVALID;
  if (flags & G_TLS_CERTIFICATE_BAD_IDENTITY) return ERR_CERT_COMMON_NAME_INVALID;
  if (flags & (G_TLS_CERTIFICATE_NOT_ACTIVATED | G_TLS_CERTIFICATE_EXPIRED)) return ERR_CERT_DATE_INVALID;
  return ERR_CERT_INVALID;
}

// The result is a string literal, so callers need not copy or free it. A code newly used in the
// tables above needs a line here as well, or the client gets the right code with the text
// "ERR_FAILED".
const char* netErrorName(cef_errorcode_t code) {
  switch (code) {
// Makes the case label and its text from one word, so the two cannot differ.
#define NEMBRA_NET_ERROR_NAME(name) \
  case name:                        \
    return #name;
    NEMBRA_NET_ERROR_NAME(ERR_NONE)
    NEMBRA_NET_ERROR_NAME(ERR_FAILED)
    NEMBRA_NET_ERROR_NAME(ERR_ABORTED)
    NEMBRA_NET_ERROR_NAME(ERR_INVALID_ARGUMENT)
    NEMBRA_NET_ERROR_NAME(ERR_FILE_NOT_FOUND)
    NEMBRA_NET_ERROR_NAME(ERR_TIMED_OUT)
    NEMBRA_NET_ERROR_NAME(ERR_ACCESS_DENIED)
    NEMBRA_NET_ERROR_NAME(ERR_CONNECTION_CLOSED)
    NEMBRA_NET_ERROR_NAME(ERR_CONNECTION_RESET)
    NEMBRA_NET_ERROR_NAME(ERR_CONNECTION_REFUSED)
    NEMBRA_NET_ERROR_NAME(ERR_CONNECTION_ABORTED)
    NEMBRA_NET_ERROR_NAME(ERR_CONNECTION_FAILED)
    NEMBRA_NET_ERROR_NAME(ERR_NAME_NOT_RESOLVED)
    NEMBRA_NET_ERROR_NAME(ERR_INTERNET_DISCONNECTED)
    NEMBRA_NET_ERROR_NAME(ERR_SSL_PROTOCOL_ERROR)
    NEMBRA_NET_ERROR_NAME(ERR_ADDRESS_INVALID)
    NEMBRA_NET_ERROR_NAME(ERR_ADDRESS_UNREACHABLE)
    NEMBRA_NET_ERROR_NAME(ERR_CONNECTION_TIMED_OUT)
    NEMBRA_NET_ERROR_NAME(ERR_CERT_COMMON_NAME_INVALID)
    NEMBRA_NET_ERROR_NAME(ERR_CERT_DATE_INVALID)
    NEMBRA_NET_ERROR_NAME(ERR_CERT_AUTHORITY_INVALID)
    NEMBRA_NET_ERROR_NAME(ERR_CERT_INVALID)
    NEMBRA_NET_ERROR_NAME(ERR_INVALID_URL)
    NEMBRA_NET_ERROR_NAME(ERR_DISALLOWED_URL_SCHEME)
    NEMBRA_NET_ERROR_NAME(ERR_UNKNOWN_URL_SCHEME)
    NEMBRA_NET_ERROR_NAME(ERR_TOO_MANY_REDIRECTS)
    NEMBRA_NET_ERROR_NAME(ERR_UNSAFE_PORT)
    NEMBRA_NET_ERROR_NAME(ERR_INVALID_RESPONSE)
    NEMBRA_NET_ERROR_NAME(ERR_EMPTY_RESPONSE)
    NEMBRA_NET_ERROR_NAME(ERR_CACHE_MISS)
#undef NEMBRA_NET_ERROR_NAME
  }
  return "ERR_FAILED";
}

}  // namespace Nembra::engine
