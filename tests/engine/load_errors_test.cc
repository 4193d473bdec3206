/*
 * Checks the translation of load failures from GLib-style errors into CEF net error codes and
 * their names. One test feeds domain and code pairs through netErrorFromLoadError and passes the
 * result on to netErrorName; the other covers TLS certificate flags, which take a separate
 * function because several can be set at once.
 */
#include <gio/gio.h>
#include <libsoup/soup.h>
#include <wpe/webkit.h>

#include <gtest/gtest.h>

#include "wpe/browser_load_errors.h"

namespace Nembra::engine {
namespace {

TEST(LoadErrors, WebKitAndGioErrorsBecomeCefNetErrors) {
  struct Case {
    // A code has meaning only within its domain, so both are needed to pick the result. Different
    // pairs may share one: cancellation from WebKit and from GIO both give ERR_ABORTED.
    GQuark domain;
    int code;
    cef_errorcode_t expected;
    const char* name;
  };
  const Case cases[] = {
      {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, ERR_CONNECTION_REFUSED, "ERR_CONNECTION_REFUSED"},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, ERR_ABORTED, "ERR_ABORTED"},
      {G_IO_ERROR, G_IO_ERROR_CANCELLED, ERR_ABORTED, "ERR_ABORTED"},
      {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, ERR_CONNECTION_TIMED_OUT, "ERR_CONNECTION_TIMED_OUT"},
      {G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND, ERR_NAME_NOT_RESOLVED, "ERR_NAME_NOT_RESOLVED"},
      {G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, ERR_NAME_NOT_RESOLVED, "ERR_NAME_NOT_RESOLVED"},
      {G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE, ERR_INTERNET_DISCONNECTED, "ERR_INTERNET_DISCONNECTED"},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, ERR_UNKNOWN_URL_SCHEME, "ERR_UNKNOWN_URL_SCHEME"},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST, ERR_FILE_NOT_FOUND, "ERR_FILE_NOT_FOUND"},
      {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, ERR_ABORTED, "ERR_ABORTED"},
      {WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT, ERR_UNSAFE_PORT, "ERR_UNSAFE_PORT"},
      {G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE, ERR_CERT_INVALID, "ERR_CERT_INVALID"},
      {SOUP_SESSION_ERROR, SOUP_SESSION_ERROR_TOO_MANY_REDIRECTS, ERR_TOO_MANY_REDIRECTS, "ERR_TOO_MANY_REDIRECTS"},
      // Unknown codes and domains are a plain failure, never a success or an abort.
      {WEBKIT_NETWORK_ERROR, 12345, ERR_FAILED, "ERR_FAILED"},
      {g_quark_from_static_string("some-other-domain"), 39, ERR_FAILED, "ERR_FAILED"},
  };
  for (const Case& c : cases) {
    // Names the failing row by domain and code, as the expectations below are shared by all rows.
    SCOPED_TRACE(std::string(g_quark_to_string(c.domain)) + " " + std::to_string(c.code));
    cef_errorcode_t code = netErrorFromLoadError(c.domain, c.code);
    EXPECT_EQ(c.expected, code);
    EXPECT_STREQ(c.name, netErrorName(code));
  }
}

TEST(LoadErrors, CertificateFlagsNameTheirMostSpecificError) {
  // With two flags set, the unknown authority wins over the expired date, so the order in which
  // flags are tested matters.
  EXPECT_EQ(ERR_CERT_AUTHORITY_INVALID, netErrorFromTlsFlags(G_TLS_CERTIFICATE_UNKNOWN_CA | G_TLS_CERTIFICATE_EXPIRED));
  EXPECT_EQ(ERR_CERT_COMMON_NAME_INVALID, netErrorFromTlsFlags(G_TLS_CERTIFICATE_BAD_IDENTITY));
  EXPECT_EQ(ERR_CERT_DATE_INVALID, netErrorFromTlsFlags(G_TLS_CERTIFICATE_EXPIRED));
  // Revocation gets the general certificate error, not one of its own.
  EXPECT_EQ(ERR_CERT_INVALID, netErrorFromTlsFlags(G_TLS_CERTIFICATE_REVOKED));
  // A number without a known name still yields a string, the same one as for a plain failure.
  EXPECT_STREQ("ERR_FAILED", netErrorName(static_cast<cef_errorcode_t>(-9999)));
}

}  // namespace
}  // namespace Nembra::engine
