/*
 * Runs a real engine and drives its inspector over HTTP and WebSocket from the test's thread.
 * startEngine brings the engine up, and Tab then puts a titled page into it through runOnUi.
 * Client finds that page's socket path in the /json list and opens a WebSocket to it;
 * InspectorSocket sends commands over the connection and picks the replies out of the messages
 * stored on the socket. Socket messages arrive only while the client's main context is iterated,
 * which waitUntil does, so a Client must outlive the InspectorSockets made with it.
 */
#include "engine_fixture.h"

#include <json-glib/json-glib.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "tests/support/engine_thread.h"
#include "wpe/ui_thread.h"

namespace inspector_test {
namespace {

using Nembra::test::runOnUi;

// The parser owns its root, so a copy is taken before the parser goes; the caller frees it with
// json_node_unref. Text that does not parse or has no root gives null, which stringAt accepts.
JsonNode* parseJson(const std::string& text) {
  JsonParser* parser = json_parser_new();
  JsonNode* root = nullptr;
  if (json_parser_load_from_data(parser, text.c_str(), -1, nullptr) && json_parser_get_root(parser))
    root = json_node_copy(json_parser_get_root(parser));
  g_object_unref(parser);
  return root;
}

// The string at a dotted path of a JSON object, or empty.
std::string stringAt(JsonNode* node, std::initializer_list<const char*> path) {
  // A missing member makes node null, and the next round or the check after the loop turns that
  // into an empty string. The nodes stay the property of the caller's tree.
  for (const char* member : path) {
    if (!node || !JSON_NODE_HOLDS_OBJECT(node)) return std::string();
    node = json_object_get_member(json_node_get_object(node), member);
  }
  if (!node || !JSON_NODE_HOLDS_VALUE(node)) return std::string();
  if (json_node_get_value_type(node) == G_TYPE_STRING) return json_node_get_string(node);
  // Integers come back as decimal text, so a reply's id 3 can be compared with std::to_string(3).
  // Booleans, fractions, null, objects and arrays give an empty string.
  if (json_node_get_value_type(node) == G_TYPE_INT64) return std::to_string(json_node_get_int(node));
  return std::string();
}

using Messages = std::vector<std::string>;

// A socket's messages from its first on, kept with the socket: messages may come in the same
// iteration that completes the handshake.
void collectMessages(SoupWebsocketConnection* socket) {
  // The list is deleted when the socket is finalized, so a reference to it is good for as long as
  // a reference to the socket is held.
  g_object_set_data_full(G_OBJECT(socket), "messages", new Messages, [](gpointer m) { delete static_cast<Messages*>(m); });
  g_signal_connect(socket, "message", G_CALLBACK(+[](SoupWebsocketConnection* s, gint, GBytes* message, gpointer) {
                     gsize size;
                     auto* data = static_cast<const char*>(g_bytes_get_data(message, &size));
                     static_cast<Messages*>(g_object_get_data(G_OBJECT(s), "messages"))->emplace_back(data, size);
                   }),
                   nullptr);
}

// Builds {"id":1,"method":"...","params":{...}} as text. The callback runs while the params object
// is open: it adds names and values, and must close whatever it opens itself.
std::string command(int id, const char* method, const std::function<void(JsonBuilder*)>& params) {
  JsonBuilder* builder = json_builder_new();
  json_builder_begin_object(builder);
  json_builder_set_member_name(builder, "id");
  json_builder_add_int_value(builder, id);
  json_builder_set_member_name(builder, "method");
  json_builder_add_string_value(builder, method);
  json_builder_set_member_name(builder, "params");
  json_builder_begin_object(builder);
  params(builder);
  json_builder_end_object(builder);
  json_builder_end_object(builder);
  JsonNode* root = json_builder_get_root(builder);
  gchar* text = json_to_string(root, FALSE);
  std::string result = text;
  g_free(text);
  json_node_unref(root);
  g_object_unref(builder);
  return result;
}

}  // namespace

int port() {
  // The environment is read once, on the first call, so the listener, the URLs and the expected
  // Host values agree for the whole process.
  static const int value = [] {
    const char* chosen = getenv("NEMBRA_INSPECTOR_TEST_PORT");
    return chosen ? atoi(chosen) : 9091;
  }();
  return value;
}

std::string hostAndPort(const char* host) { return std::string(host) + ":" + std::to_string(port()); }

// Never destroyed: the exit handler stops it.
Nembra::test::EngineThread* engine = new Nembra::test::EngineThread;

// WebKit's inspector server is a static object whose destructor runs at exit, while the UI
// thread may still dispatch its sockets: the loop stops first, from a handler registered after
// the server exists (exit handlers run before the destructors of statics made earlier).
void stopEngineAtExit() { engine->stop(); }

void startEngine() {
  CefSettings settings = Nembra::test::windowlessSettings();
  settings.remote_debugging_port = port();
  if (!engine->start(settings)) abort();
  atexit(stopEngineAtExit);
}

Tab::Tab(const std::string& title, const std::string& url) {
  runOnUi([this, title, url] {
    // The exportable keeps a pointer to this table, hence static, and gets the Tab as its data, so
    // a Tab must stay at its address while its view lives. Each frame is released and reported
    // complete without being shown, which lets the view go on to the next.
    static const wpe_view_backend_exportable_fdo_client client = {
        nullptr, nullptr,
        [](void* data, wpe_fdo_shm_exported_buffer* buffer) {
          auto* exportable = static_cast<Tab*>(data)->exportable_;
          wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(exportable, buffer);
          wpe_view_backend_exportable_fdo_dispatch_frame_complete(exportable);
        },
        nullptr, nullptr};
    exportable_ = wpe_view_backend_exportable_fdo_create(&client, this, 400, 300);
    wpe_view_backend* backend = wpe_view_backend_exportable_fdo_get_view_backend(exportable_);
    // The view's backend owns the exportable: it goes with the view.
    auto destroy = [](gpointer exportable) { wpe_view_backend_exportable_fdo_destroy(static_cast<wpe_view_backend_exportable_fdo*>(exportable)); };
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "backend", webkit_web_view_backend_new(backend, destroy, exportable_),
                                         "web-context", Nembra::engine::webContext(), nullptr));
    wpe_view_backend_add_activity_state(backend, wpe_view_activity_state_visible | wpe_view_activity_state_focused |
                                                     wpe_view_activity_state_in_window);
    // The title goes in unescaped. Markup is not parsed inside a title element, so "Tab <A>"
    // survives as document.title, though "</title>" would cut it short. The url is only the base
    // address: location.href reports it, but the page is not fetched from there.
    std::string html = "<!DOCTYPE html><title>" + title + "</title><p>" + title;
    webkit_web_view_load_html(view_, html.c_str(), url.c_str());
  });
}

void Tab::close() {
  runOnUi([this] {
    // A second call, such as the destructor's after an explicit close, finds view_ null.
    // exportable_ is only cleared, because the view's backend destroys it and doing so here would
    // free it twice.
    if (view_) g_object_unref(view_);
    view_ = nullptr;
    exportable_ = nullptr;
  });
}

// The context is pushed before the session exists, so that the session's callbacks land on it. The
// destructor pops it and therefore has to run on the same thread.
Client::Client() : context_(g_main_context_new()) {
  g_main_context_push_thread_default(context_);
  // Direct connections only: the tests talk to 127.0.0.1, whatever the environment's proxy.
  GProxyResolver* direct = g_simple_proxy_resolver_new(nullptr, nullptr);
  session_ = soup_session_new_with_options("proxy-resolver", direct, nullptr);
  g_object_unref(direct);
}

Client::~Client() {
  // The session goes first; the loop then runs what it left queued while the context is still the
  // thread's default.
  g_object_unref(session_);
  while (g_main_context_iteration(context_, FALSE)) {
  }
  g_main_context_pop_thread_default(context_);
  g_main_context_unref(context_);
}

HttpReply Client::get(const std::string& path, const char* host, const char* origin, int atPort, unsigned timeoutSeconds) {
  std::string uri = "http://127.0.0.1:" + std::to_string(atPort ? atPort : port()) + path;
  SoupMessage* message = soup_message_new("GET", uri.c_str());
  SoupMessageHeaders* headers = soup_message_get_request_headers(message);
  if (host) soup_message_headers_replace(headers, "Host", host);
  if (origin) soup_message_headers_replace(headers, "Origin", origin);
  // The timeout belongs to the session, so this value stays in force for later connect calls.
  g_object_set(session_, "timeout", timeoutSeconds, nullptr);
  HttpReply reply;
  // Blocks until the answer or the timeout. A failed connection gives a null body and leaves
  // status at 0, while a 403 without content still gives a non-null, empty body and so reports its
  // status.
  if (GBytes* body = soup_session_send_and_read(session_, message, nullptr, nullptr)) {
    reply.status = soup_message_get_status(message);
    const char* type = soup_message_headers_get_content_type(soup_message_get_response_headers(message), nullptr);
    reply.contentType = type ? type : "";
    gsize size;
    auto* data = static_cast<const char*>(g_bytes_get_data(body, &size));
    reply.body.assign(data, size);
    g_bytes_unref(body);
  }
  g_object_unref(message);
  return reply;
}

Handshake Client::connect(const std::string& path, const char* host, const char* origin, int atPort) {
  std::string uri = "ws://127.0.0.1:" + std::to_string(atPort ? atPort : port()) + path;
  SoupMessage* message = soup_message_new("GET", uri.c_str());
  if (host) soup_message_headers_replace(soup_message_get_request_headers(message), "Host", host);
  struct Pending {
    bool done = false;
    SoupWebsocketConnection* socket = nullptr;
  } pending;
  soup_session_websocket_connect_async(
      session_, message, origin, nullptr, G_PRIORITY_DEFAULT, nullptr,
      [](GObject* session, GAsyncResult* result, gpointer data) {
        auto* p = static_cast<Pending*>(data);
        p->socket = soup_session_websocket_connect_finish(SOUP_SESSION(session), result, nullptr);
        if (p->socket) collectMessages(p->socket);
        p->done = true;
      },
      &pending);
  waitUntil([&] { return pending.done; });
  // The caller gets the one reference to the socket. On a refusal the socket is null and the
  // status tells why, for example 403 or 409.
  Handshake handshake{pending.socket, soup_message_get_status(message)};
  g_object_unref(message);
  return handshake;
}

// done is tested before anything is iterated and up to twice a round, so it must bear repeated
// calls. It may itself make requests, as socketPathOf does; the deadline is checked only between
// rounds, so a slow done can overrun it.
bool Client::waitUntil(const std::function<bool()>& done, int seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    while (g_main_context_iteration(context_, FALSE)) {
    }
    if (!done()) g_usleep(10000);
  }
  return true;
}

std::string Client::socketPathOf(const std::string& title) {
  JsonNode* list = parseJson(get("/json").body);
  std::string path;
  if (list && JSON_NODE_HOLDS_ARRAY(list)) {
    JsonArray* array = json_node_get_array(list);
    // The first match ends the search, so tabs open at the same time need different titles to be
    // told apart.
    for (guint i = 0; i < json_array_get_length(array) && path.empty(); ++i) {
      JsonNode* target = json_array_get_element(array, i);
      if (stringAt(target, {"title"}) != title) continue;
      std::string url = stringAt(target, {"webSocketDebuggerUrl"});
      path = url.substr(url.find("/socket/"));
    }
  }
  if (list) json_node_unref(list);
  return path;
}

// Takes over the caller's reference to the socket. The socket must come from Client::connect,
// which attached the message list that messages_ refers to.
InspectorSocket::InspectorSocket(Client* client, SoupWebsocketConnection* socket)
    : client_(client), socket_(socket), messages_(*static_cast<Messages*>(g_object_get_data(G_OBJECT(socket), "messages"))) {}

InspectorSocket::~InspectorSocket() {
  // The closed state is reached only by iterating the context, so the wait comes before the
  // reference is dropped. The five seconds keep a peer that never answers the close from hanging
  // the test.
  if (!isClosed()) soup_websocket_connection_close(socket_, SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
  client_->waitUntil([this] { return isClosed(); }, 5);
  g_object_unref(socket_);
}

bool InspectorSocket::isClosed() const { return soup_websocket_connection_get_state(socket_) == SOUP_WEBSOCKET_STATE_CLOSED; }

// The page's own inspector target, announced by the backend when the front-end connects.
std::string InspectorSocket::pageTargetId() {
  std::string id;
  client_->waitUntil([&] {
    // Starts from the first message each time, because the announcement may have come before this
    // call. If several page targets were announced, the last one wins.
    for (const std::string& text : messages_) {
      JsonNode* message = parseJson(text);
      if (stringAt(message, {"method"}) == "Target.targetCreated" && stringAt(message, {"params", "targetInfo", "type"}) == "page")
        id = stringAt(message, {"params", "targetInfo", "targetId"});
      if (message) json_node_unref(message);
    }
    return !id.empty();
  });
  return id;
}

std::string InspectorSocket::evaluate(const std::string& expression) {
  std::string target = pageTargetId();
  if (target.empty()) return std::string();
  // The wrapper and the command inside it take separate ids from one counter: 1 and 2 on the first
  // call, 3 and 4 on the next. Only the inner id marks the reply with the value.
  int innerId = nextId_++;
  std::string inner = command(innerId, "Runtime.evaluate", [&](JsonBuilder* b) {
    json_builder_set_member_name(b, "expression");
    json_builder_add_string_value(b, expression.c_str());
    json_builder_set_member_name(b, "returnByValue");
    json_builder_add_boolean_value(b, TRUE);
  });
  std::string outer = command(nextId_++, "Target.sendMessageToTarget", [&](JsonBuilder* b) {
    json_builder_set_member_name(b, "targetId");
    json_builder_add_string_value(b, target.c_str());
    json_builder_set_member_name(b, "message");
    json_builder_add_string_value(b, inner.c_str());
  });
  // Taken before sending, so that the search below skips everything older than this command.
  size_t seen = messages_.size();
  soup_websocket_connection_send_text(socket_, outer.c_str());
  std::string value;
  client_->waitUntil([&] {
    for (; seen < messages_.size() && value.empty(); ++seen) {
      JsonNode* message = parseJson(messages_[seen]);
      if (stringAt(message, {"method"}) == "Target.dispatchMessageFromTarget") {
        // The page's reply travels as a string inside the wrapper's message, so it has to be
        // parsed a second time.
        JsonNode* reply = parseJson(stringAt(message, {"params", "message"}));
        if (stringAt(reply, {"id"}) == std::to_string(innerId)) value = stringAt(reply, {"result", "result", "value"});
        if (reply) json_node_unref(reply);
      }
      if (message) json_node_unref(message);
    }
    // A closed socket ends the wait early. A result that stringAt renders as empty looks like no
    // reply and waits out the full bound, so expressions should yield a non-empty string or an
    // integer.
    return !value.empty() || isClosed();
  });
  return value;
}

}  // namespace inspector_test
