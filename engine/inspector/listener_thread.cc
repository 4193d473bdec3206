// The listener runs on a thread of its own rather than on the UI thread: the listener's
// pages, its refusals and the front-end's files must not wait behind WebKit's work and every
// view's frames. (WebKit's own inspector server runs on the UI thread, so inspector messages
// still do.) The thread is detached and its objects are never freed: the process's exit runs
// static destructors while it may still run.
#include "inspector/listener_thread.h"

#include <gio/gio.h>

#include <future>
#include <thread>

#include "inspector/front_end_resources.h"
#include "inspector/listener.h"

namespace Nembra::engine::inspector {
namespace {

// A port that nothing listens on now. WebKit binds it a moment later; another program could
// take it in between, and then WebKit's server fails to start and no inspector runs.
int freeLoopbackPort() {
  GSocket* socket = g_socket_new(G_SOCKET_FAMILY_IPV4, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr);
  if (!socket) return 0;
  GSocketAddress* any = g_inet_socket_address_new_from_string("127.0.0.1", 0);
  int port = 0;
  if (g_socket_bind(socket, any, FALSE, nullptr)) {
    GSocketAddress* bound = g_socket_get_local_address(socket, nullptr);
    if (bound) {
      port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
      g_object_unref(bound);
    }
  }
  g_object_unref(any);
  g_socket_close(socket, nullptr);
  g_object_unref(socket);
  return port;
}

void runListener(int port, int backendPort, std::promise<bool> started) {
  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  auto* server = new Listener(port, backendPort, context);
  bool listening = server->start();
  started.set_value(listening);
  if (!listening) {
    delete server;
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return;
  }
  for (;;) g_main_context_iteration(context, TRUE);
}

}  // namespace

int startInspector(int port) {
  // Loaded here, before the listener thread exists: a module loaded by that thread while the
  // process exits (a short-lived process) can run GObject's start-up again and abort.
  loadFrontEndResources();
  int backendPort = freeLoopbackPort();
  if (!backendPort) return 0;
  std::promise<bool> started;
  std::future<bool> listening = started.get_future();
  std::thread(runListener, port, backendPort, std::move(started)).detach();
  return listening.get() ? backendPort : 0;
}

}  // namespace Nembra::engine::inspector
