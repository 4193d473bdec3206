// The HTTP side of the inspector: a libsoup server on 127.0.0.1 that refuses foreign Host and
// Origin headers, serves the target list and WebKit's front-end, and joins each accepted
// WebSocket to one target through the BackendClient.
//
// Thread: the listener thread only (the thread-default context when listen() runs); all
// signal handlers run there. Lifetime: created once per process, never destroyed.
#ifndef NEMBRA_ENGINE_INSPECTOR_LISTENER_H_
#define NEMBRA_ENGINE_INSPECTOR_LISTENER_H_

#include <libsoup/soup.h>

#include <map>

#include "inspector/backend_client.h"
#include "inspector/connection_gate.h"

namespace Nembra::engine::inspector {

class Listener : public BackendObserver {
 public:
  Listener(int port, int backendPort, GMainContext* context);

  // Binds 127.0.0.1:port and starts the backend connection; false if the port is taken.
  bool start();

  void targetsChanged() override;
  void messageToFrontEnd(const TargetKey& key, const char* message) override;

 private:
  // One front-end's WebSocket, joined to one target. Holds a reference on the socket.
  struct Session {
    Listener* server;
    TargetKey key;
    SoupWebsocketConnection* socket;
  };

  static void onRequestRead(SoupServer*, SoupServerMessage* message, gpointer self);
  static void onPage(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self);
  static void onSocketRequest(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer self);
  static void onSocket(SoupServer*, SoupServerMessage* message, const char* path, SoupWebsocketConnection* socket,
                       gpointer self);
  static void onSocketMessage(SoupWebsocketConnection*, gint type, GBytes* message, gpointer session);
  static void onSocketClosed(SoupWebsocketConnection*, gpointer session);

  void servePage(SoupServerMessage* message, const char* path);
  void endSession(Session* session);

  const int port_;
  SoupServer* server_ = nullptr;
  ConnectionGate* gate_ = nullptr;  // created with server_
  BackendClient backend_;
  // One front-end per target: WebKit's server keeps one inspector session per target.
  std::map<TargetKey, Session*> sessions_;
};

}  // namespace Nembra::engine::inspector

#endif  // NEMBRA_ENGINE_INSPECTOR_LISTENER_H_
