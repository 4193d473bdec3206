/*
 * Joins the HTTP server, the gate that feeds it connections and the client of WebKit's inspector
 * server. A request is checked for its headers first, then goes to the page handler or, below
 * /socket, to the target check and the WebSocket upgrade. An upgraded socket becomes a Session,
 * found by target key in sessions_; text from the socket goes to the backend under that key, and
 * backend messages find their socket by the same key. A session ends either when its socket closes
 * or when its target leaves the list, and both ways meet in endSession().
 */
#include "inspector/listener.h"

#include <string>
#include <vector>

#include "inspector/front_end_resources.h"
#include "inspector/request_checks.h"

namespace Nembra::engine::inspector {
namespace {

void setBody(SoupServerMessage* message, const std::string& type, const std::string& body) {
  // The body is copied because callers pass strings that are gone once the call returns.
  soup_server_message_set_response(message, type.c_str(), SOUP_MEMORY_COPY, body.data(), body.size());
  soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
}

const char* requestHost(SoupServerMessage* message) {
  return soup_message_headers_get_one(soup_server_message_get_request_headers(message), "Host");
}

bool isReadMethod(SoupServerMessage* message) {
  const char* method = soup_server_message_get_method(message);
  // Comparing pointers is enough here: libsoup interns method names, so equal names share one
  // address.
  return method == SOUP_METHOD_GET || method == SOUP_METHOD_HEAD;
}

}  // namespace

Listener::Listener(int port, int backendPort, GMainContext* context)
    : port_(port), backend_(backendPort, context, this) {}

bool Listener::start() {
  server_ = soup_server_new("server-header", "NembraInspector", nullptr);
  // Every request passes this check before any handler, the WebSocket upgrade included.
  g_signal_connect(server_, "request-read", G_CALLBACK(onRequestRead), this);
  // The null path makes this the fallback; libsoup picks the handler with the longest matching
  // path, so "/socket/5/7/page" goes to the next one instead.
  soup_server_add_handler(server_, nullptr, onPage, this, nullptr);
  soup_server_add_handler(server_, "/socket", onSocketRequest, this, nullptr);
  soup_server_add_websocket_handler(server_, "/socket", nullptr, nullptr, onSocket, this, nullptr);

  gate_ = new ConnectionGate(server_);
  // The server does not listen by itself: it gets its connections from the gate. The backend is
  // started only after the port is bound, so a failed start leaves no connection attempts behind.
  if (!gate_->listen(port_)) {
    delete gate_;
    gate_ = nullptr;
    g_clear_object(&server_);
    return false;
  }
  backend_.start();
  return true;
}

void Listener::onRequestRead(SoupServer*, SoupServerMessage* message, gpointer data) {
  auto* self = static_cast<Listener*>(data);
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(message);
  const char* origin = soup_message_headers_get_one(headers, "Origin");
  // Setting a status here answers the request at once, and the handlers are skipped.
  if (!isRequestAllowed(requestHost(message), origin, self->port_))
    soup_server_message_set_status(message, SOUP_STATUS_FORBIDDEN, nullptr);
}

void Listener::onPage(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data) {
  static_cast<Listener*>(data)->servePage(message, path);
}

void Listener::servePage(SoupServerMessage* message, const char* path) {
  if (!isReadMethod(message)) {
    soup_server_message_set_status(message, SOUP_STATUS_METHOD_NOT_ALLOWED, nullptr);
    return;
  }
  // Host cannot be null here, because onRequestRead has already refused requests without one; a
  // std::string must not be built from null.
  std::string host = requestHost(message);
  if (!g_strcmp0(path, "/")) return setBody(message, "text/html; charset=utf-8", targetListPage(backend_.targets(), host));
  if (!g_strcmp0(path, "/json")) return setBody(message, "application/json", targetListJson(backend_.targets(), host));
  GBytes* file = lookupFrontEndFile(path);
  if (!file) {
    soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
    return;
  }
  // This sets just the Content-Type with an empty body. The file's bytes are then appended by
  // reference, which spares a copy of large scripts.
  soup_server_message_set_response(message, contentTypeFor(path).c_str(), SOUP_MEMORY_COPY, nullptr, 0);
  soup_message_body_append_bytes(soup_server_message_get_response_body(message), file);
  g_bytes_unref(file);
  soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
}

// Runs before the WebSocket handshake: a status set here refuses it.
void Listener::onSocketRequest(SoupServer*, SoupServerMessage* message, const char* path, GHashTable*, gpointer data) {
  auto* self = static_cast<Listener*>(data);
  TargetKey key;
  // An unknown target gives 404 and one that already has a front-end gives 409, so a second
  // front-end cannot displace the first.
  if (!parseSocketPath(path, &key) || !self->backend_.hasTarget(key))
    soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
  else if (self->sessions_.count(key))
    soup_server_message_set_status(message, SOUP_STATUS_CONFLICT, nullptr);
}

void Listener::onSocket(SoupServer*, SoupServerMessage* message, const char* path, SoupWebsocketConnection* socket,
                               gpointer data) {
  auto* self = static_cast<Listener*>(data);
  TargetKey key;
  // The target may have gone, or another front-end come, while the handshake was answered.
  if (!parseSocketPath(path, &key) || !self->backend_.hasTarget(key) || self->sessions_.count(key)) {
    soup_websocket_connection_close(socket, SOUP_WEBSOCKET_CLOSE_GOING_AWAY, "Target closed");
    return;
  }
  self->gate_->keepOpen(soup_server_message_get_socket(message));
  // The session holds its own reference, so the socket stays valid until endSession() whatever
  // libsoup does with its own.
  auto* session = new Session{self, key, SOUP_WEBSOCKET_CONNECTION(g_object_ref(socket))};
  self->sessions_[key] = session;
  g_signal_connect(socket, "message", G_CALLBACK(onSocketMessage), session);
  g_signal_connect(socket, "closed", G_CALLBACK(onSocketClosed), session);
  // Comes last, so that the session is already in sessions_ when the target's first messages
  // arrive; messageToFrontEnd() would drop them otherwise.
  self->backend_.setup(key);
}

void Listener::onSocketMessage(SoupWebsocketConnection*, gint type, GBytes* message, gpointer data) {
  auto* session = static_cast<Session*>(data);
  // The inspector protocol is JSON text, so binary frames are ignored.
  if (type != SOUP_WEBSOCKET_DATA_TEXT) return;
  auto* text = static_cast<const char*>(g_bytes_get_data(message, nullptr));
  // libsoup ends a text message's data with a NUL of its own.
  session->server->backend_.sendToBackend(session->key, text);
}

// The front-end went away while its target is still there.
void Listener::onSocketClosed(SoupWebsocketConnection*, gpointer data) {
  auto* session = static_cast<Session*>(data);
  Listener* self = session->server;
  // The backend may only be given listed targets, so the check is needed before it is told.
  if (self->backend_.hasTarget(session->key)) self->backend_.frontEndClosed(session->key);
  self->endSession(session);
}

void Listener::endSession(Session* session) {
  sessions_.erase(session->key);
  // Handlers go before the session is deleted: the socket can outlive it, and a later "closed"
  // signal would otherwise reach freed memory.
  g_signal_handlers_disconnect_by_data(session->socket, session);
  g_object_unref(session->socket);
  delete session;
}

// A gone target's session ends without a close message: WebKit's server would look the
// target's web process up and fail.
void Listener::targetsChanged() {
  // Collected first, because endSession() erases from sessions_ and would invalidate the iterator
  // of a loop over it.
  std::vector<Session*> gone;
  for (const auto& [key, session] : sessions_)
    if (!backend_.hasTarget(key)) gone.push_back(session);
  for (Session* session : gone) {
    // endSession() drops the session's reference, so another one keeps the socket alive for the
    // close below. Ending the session first also means that closing does not run onSocketClosed().
    SoupWebsocketConnection* socket = SOUP_WEBSOCKET_CONNECTION(g_object_ref(session->socket));
    endSession(session);
    if (soup_websocket_connection_get_state(socket) == SOUP_WEBSOCKET_STATE_OPEN)
      soup_websocket_connection_close(socket, SOUP_WEBSOCKET_CLOSE_GOING_AWAY, "Target closed");
    g_object_unref(socket);
  }
}

void Listener::messageToFrontEnd(const TargetKey& key, const char* message) {
  auto it = sessions_.find(key);
  if (it == sessions_.end()) return;
  SoupWebsocketConnection* socket = it->second->socket;
  // libsoup refuses text on a socket that is closing, so a message that arrives during the close
  // is dropped.
  if (soup_websocket_connection_get_state(socket) == SOUP_WEBSOCKET_STATE_OPEN)
    soup_websocket_connection_send_text(socket, message);
}

}  // namespace Nembra::engine::inspector
