// A real engine with the inspector on 127.0.0.1:9091, tabs as plain WebKit views on its UI
// thread, and a libsoup client on the test's thread. One engine per process: ctest runs each
// test in a process of its own, one at a time (port 9091 is fixed).
#ifndef NEMBRA_TESTS_INSPECTOR_ENGINE_FIXTURE_H_
#define NEMBRA_TESTS_INSPECTOR_ENGINE_FIXTURE_H_

#include <libsoup/soup.h>
#include <wpe/fdo.h>
#include <wpe/webkit.h>

#include <functional>
#include <string>
#include <vector>

namespace inspector_test {

constexpr int kNeverCameSeconds = 30;

// 9091, the product's port; NEMBRA_INSPECTOR_TEST_PORT may name another for a run beside a
// program that holds 9091.
int port();
std::string hostAndPort(const char* host);  // "127.0.0.1" -> "127.0.0.1:<port>"

// Starts the engine once: CefInitialize with the remote debugging port, on a thread of its own.
void startEngine();

// A page in a view of the engine's web context, made and destroyed on the UI thread.
class Tab {
 public:
  Tab(const std::string& title, const std::string& url);
  ~Tab() { close(); }
  void close();

 private:
  wpe_view_backend_exportable_fdo* exportable_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

struct HttpReply {
  unsigned status = 0;  // 0: no HTTP answer at all
  std::string contentType;
  std::string body;
};

struct Handshake {
  SoupWebsocketConnection* socket = nullptr;  // null when refused; collects its messages
  unsigned status = 0;
};

// The test thread's own context, on which the client runs.
class Client {
 public:
  Client();
  ~Client();

  // host/origin null: libsoup's own Host, no Origin.
  HttpReply get(const std::string& path, const char* host = nullptr, const char* origin = nullptr,
                int atPort = 0, unsigned timeoutSeconds = kNeverCameSeconds);
  // atPort 0: the listener's.
  Handshake connect(const std::string& path, const char* host = nullptr, const char* origin = nullptr, int atPort = 0);

  // Iterates the context until done() or the bound; returns done().
  bool waitUntil(const std::function<bool()>& done, int seconds = kNeverCameSeconds);

  // The socket path of the listed target whose title this is; empty when there is none.
  std::string socketPathOf(const std::string& title);

 private:
  GMainContext* context_;
  SoupSession* session_;
};

// A front-end's connection to one target, speaking WebKit's inspector protocol.
class InspectorSocket {
 public:
  InspectorSocket(Client* client, SoupWebsocketConnection* socket);
  ~InspectorSocket();

  // The result of a Runtime.evaluate in the target's page, as a string; empty if none came.
  std::string evaluate(const std::string& expression);
  bool isClosed() const;

 private:
  std::string pageTargetId();

  Client* client_;
  SoupWebsocketConnection* socket_;
  const std::vector<std::string>& messages_;  // kept with the socket, from its handshake on
  int nextId_ = 1;
};

}  // namespace inspector_test

#endif  // NEMBRA_TESTS_INSPECTOR_ENGINE_FIXTURE_H_
