// The inspector's accepting side: every connection to the listener's port comes in here before
// libsoup sees it, so that connections that send nothing, or too many at once, cannot hold the
// application's descriptors. An HTTP connection quiet for kIdleSeconds is closed; beyond
// kMaxConnections the oldest HTTP connection makes room for the new one. A front-end's
// WebSocket, at most one per target, is neither timed out nor evicted.
//
// Thread: the listener thread only. Lifetime: one per listener, never destroyed.
#ifndef NEMBRA_ENGINE_INSPECTOR_CONNECTION_GATE_H_
#define NEMBRA_ENGINE_INSPECTOR_CONNECTION_GATE_H_

#include <libsoup/soup.h>

#include <list>

namespace Nembra::engine::inspector {

class ConnectionGate {
 public:
  static constexpr unsigned kIdleSeconds = 10;
  static constexpr size_t kMaxConnections = 64;

  explicit ConnectionGate(SoupServer* server) : server_(server) {}

  // Listens on 127.0.0.1:port; false when the port is taken.
  bool listen(int port);

  // The connection of this socket now carries a WebSocket.
  void keepOpen(GSocket* socket);

  // Connections that are open and not yet being closed.
  size_t openConnections() const;

 private:
  struct Connection {
    ConnectionGate* gate;
    GSocket* socket;  // the connection's own, valid while it lives
    bool webSocket = false;
    bool evicted = false;  // shut down; libsoup has yet to let go of it
  };

  static gboolean onIncoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer self);
  static void onConnectionGone(gpointer connection, GObject* finalized);  // connection: a Connection*
  void admit(GSocketConnection* connection);
  void evictOldest();

  SoupServer* const server_;
  GSocketService* service_ = nullptr;
  std::list<Connection*> open_;  // oldest first; each deleted when libsoup lets go of its connection
};

}  // namespace Nembra::engine::inspector

#endif  // NEMBRA_ENGINE_INSPECTOR_CONNECTION_GATE_H_
