/*
 * Accepts TCP connections on the loopback port and hands each one to the libsoup server, keeping a
 * list entry for those that libsoup takes. An entry lives from admit() until onConnectionGone(),
 * which runs when the connection object goes away. In between, keepOpen() and evictOldest() change
 * its flags, and those flags decide whether it can be evicted and whether it counts. New entries
 * go to the back of the list, so the first match in a search from the front is the oldest.
 */
#include "inspector/connection_gate.h"

#include <algorithm>

namespace Nembra::engine::inspector {

bool ConnectionGate::listen(int port) {
  service_ = g_socket_service_new();
  GSocketAddress* address = g_inet_socket_address_new_from_string("127.0.0.1", port);
  GError* error = nullptr;
  bool listening = g_socket_listener_add_address(G_SOCKET_LISTENER(service_), address, G_SOCKET_TYPE_STREAM,
                                                 G_SOCKET_PROTOCOL_TCP, nullptr, nullptr, &error);
  g_object_unref(address);
  if (!listening) {
    g_warning("inspector: cannot listen on 127.0.0.1:%d: %s", port, error->message);
    g_error_free(error);
    g_clear_object(&service_);
    return false;
  }
  g_signal_connect(service_, "incoming", G_CALLBACK(onIncoming), this);
  g_socket_service_start(service_);
  return true;
}

gboolean ConnectionGate::onIncoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer self) {
  static_cast<ConnectionGate*>(self)->admit(connection);
  return TRUE;
}

// Makes room before adding: with 64 counted, one is evicted and the newcomer brings the count back
// to 64; with 63, nothing is evicted.
void ConnectionGate::admit(GSocketConnection* connection) {
  if (openConnections() >= kMaxConnections) evictOldest();
  GSocket* socket = g_socket_connection_get_socket(connection);
  // Also a pending read fails once the peer has been quiet this long, and libsoup then drops it.
  g_socket_set_timeout(socket, kIdleSeconds);
  GSocketAddress* local = g_socket_connection_get_local_address(connection, nullptr);
  GSocketAddress* remote = g_socket_connection_get_remote_address(connection, nullptr);
  GError* error = nullptr;
  if (soup_server_accept_iostream(server_, G_IO_STREAM(connection), local, remote, &error)) {
    auto* entry = new Connection{this, socket};
    open_.push_back(entry);
    // A weak reference lets the entry follow the connection's life without prolonging it.
    g_object_weak_ref(G_OBJECT(connection), onConnectionGone, entry);
  } else {
    g_error_free(error);
  }
  g_clear_object(&local);
  g_clear_object(&remote);
}

// libsoup lets go of a connection once it is closed, whoever closed it.
void ConnectionGate::onConnectionGone(gpointer data, GObject*) {
  auto* entry = static_cast<Connection*>(data);
  entry->gate->open_.remove(entry);
  delete entry;
}

size_t ConnectionGate::openConnections() const {
  return std::count_if(open_.begin(), open_.end(), [](const Connection* c) { return !c->evicted; });
}

// Shut down rather than closed: libsoup owns the connection and closes it when its read ends.
void ConnectionGate::evictOldest() {
  // Connections already shut down can still be listed, and picking one again would free no place.
  // When nothing qualifies, the newcomer is admitted all the same.
  auto oldest = std::find_if(open_.begin(), open_.end(), [](const Connection* c) { return !c->webSocket && !c->evicted; });
  if (oldest == open_.end()) return;
  (*oldest)->evicted = true;
  g_socket_shutdown((*oldest)->socket, TRUE, TRUE, nullptr);
}

void ConnectionGate::keepOpen(GSocket* socket) {
  for (Connection* c : open_)
    if (c->socket == socket) {
      c->webSocket = true;
      // Zero turns off the timeout that admit() set, since a front-end may be idle for long
      // stretches.
      g_socket_set_timeout(socket, 0);
    }
}

}  // namespace Nembra::engine::inspector
