// The Host and Origin rules of the inspector listener, as a table of the headers that a local
// developer's browser, a foreign web page and a DNS-rebinding page send.
#include <gtest/gtest.h>

#include "inspector/request_checks.h"

namespace {

using Nembra::engine::inspector::isRequestAllowed;

constexpr int kPort = 9091;

struct Case {
  const char* host;
  const char* origin;  // null: no Origin header
  bool allowed;
};

TEST(RequestChecks, AllowsOnlyTheLoopbackHostAndTheListenersOwnOrigin) {
  const Case cases[] = {
      {"127.0.0.1:9091", nullptr, true},
      {"localhost:9091", nullptr, true},
      {"LOCALHOST:9091", nullptr, true},
      {"[::1]:9091", nullptr, true},
      {"127.0.0.1:9091", "http://127.0.0.1:9091", true},
      {"127.0.0.1:9091", "http://localhost:9091", true},
      {"localhost:9091", "http://127.0.0.1:9091", true},
      // Foreign or rebound names, or no Host at all.
      {nullptr, nullptr, false},
      {"", nullptr, false},
      {"evil.example", nullptr, false},
      {"evil.example:9091", nullptr, false},
      {"127.0.0.1.nip.io:9091", nullptr, false},
      {"localhost.evil.example:9091", nullptr, false},
      {"127.0.0.1", nullptr, false},
      {"127.0.0.1:80", nullptr, false},
      {"127.0.0.1:90910", nullptr, false},
      {"127.0.0.2:9091", nullptr, false},
      {"0.0.0.0:9091", nullptr, false},
      {" 127.0.0.1:9091", nullptr, false},
      // Foreign origins, with a loopback Host.
      {"127.0.0.1:9091", "http://evil.example", false},
      {"127.0.0.1:9091", "null", false},
      {"127.0.0.1:9091", "", false},
      {"127.0.0.1:9091", "http://127.0.0.1:9091.evil.example", false},
      {"127.0.0.1:9091", "http://127.0.0.1:9092", false},
      {"127.0.0.1:9091", "http://127.0.0.1", false},
      {"127.0.0.1:9091", "https://127.0.0.1:9091", false},
      {"127.0.0.1:9091", "http://127.0.0.1:9091/", false},
      {"127.0.0.1:9091", "http://[::1]:9091.evil.example", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isRequestAllowed(c.host, c.origin, kPort), c.allowed)
        << "Host " << (c.host ? c.host : "(none)") << ", Origin " << (c.origin ? c.origin : "(none)");
}

}  // namespace
