/*
 * Keeps a connection to WebKit's inspector server on the local machine and carries messages
 * between it and a BackendObserver. start() begins a cycle of connecting, reading and dispatching;
 * a failed attempt or a lost connection leads to connectLater(), which tries again after a growing
 * delay. Outgoing calls go through send() into a queue that is written one message at a time. The
 * GLib callbacks hold a bare pointer to the client, so it must stay alive while one is
 * outstanding.
 */
#include "inspector/backend_client.h"

#include <algorithm>

#include "inspector/front_end_resources.h"

namespace Nembra::engine::inspector {
namespace {

constexpr unsigned kFirstRetryMs = 100;
constexpr unsigned kLastRetryMs = 2000;
// Limits one read, not one message: the reader joins messages that arrive in pieces.
constexpr gsize kReadSize = 64 * 1024;

// WebKit's server also lists automation targets; the front-end inspects only these.
bool isInspectableType(const char* type) {
  return !g_strcmp0(type, "WebPage") || !g_strcmp0(type, "JavaScript") || !g_strcmp0(type, "ServiceWorker");
}

}  // namespace

BackendClient::BackendClient(int port, GMainContext* context, BackendObserver* observer)
    : port_(port), context_(context), observer_(observer) {}

void BackendClient::start() { connect(); }

std::vector<Target> BackendClient::targets() const {
  std::vector<Target> all;
  for (const auto& [connection, list] : targets_) all.insert(all.end(), list.begin(), list.end());
  return all;
}

bool BackendClient::hasTarget(const TargetKey& key) const {
  auto it = targets_.find(key.connection);
  if (it == targets_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const Target& t) { return t.key == key; });
}

void BackendClient::setup(const TargetKey& key) {
  // Each t is read from the arguments as a 64-bit unsigned integer, so the key's fields must have
  // exactly that width.
  send("Setup", g_variant_new("(tt)", key.connection, key.target));
}

void BackendClient::sendToBackend(const TargetKey& key, const char* message) {
  send("SendMessageToBackend", g_variant_new("(tts)", key.connection, key.target, message));
}

void BackendClient::frontEndClosed(const TargetKey& key) {
  send("FrontendDidClose", g_variant_new("(tt)", key.connection, key.target));
}

void BackendClient::connectLater() {
  // Doubles the wait up to the limit: 100, 200, 400, 800, 1600, then 2000 ms. onConnected sets it
  // back to 0, so the next loss starts at 100 again.
  retryDelayMs_ = retryDelayMs_ ? std::min(retryDelayMs_ * 2, kLastRetryMs) : kFirstRetryMs;
  GSource* timer = g_timeout_source_new(retryDelayMs_);
  g_source_set_callback(
      timer,
      [](gpointer self) {
        static_cast<BackendClient*>(self)->connect();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  g_source_attach(timer, context_);
  g_source_unref(timer);
}

void BackendClient::connect() {
  GSocketClient* client = g_socket_client_new();
  // GIO completes this in the calling thread's default main context, whereas the retry timer runs
  // in context_; start() therefore belongs where the two are the same.
  g_socket_client_connect_to_host_async(client, "127.0.0.1", port_, nullptr, onConnected, this);
  g_object_unref(client);
}

void BackendClient::onConnected(GObject* source, GAsyncResult* result, gpointer data) {
  auto* self = static_cast<BackendClient*>(data);
  GSocketConnection* connection = g_socket_client_connect_to_host_finish(G_SOCKET_CLIENT(source), result, nullptr);
  if (!connection) {
    self->connectLater();
    return;
  }
  self->connection_ = connection;
  self->retryDelayMs_ = 0;
  // A fresh reader, because half a message left from the old connection would garble the start of
  // this one.
  self->reader_ = WireMessageReader();
  // The server answers with the protocol description when the hash differs, and asks every
  // web process for its targets.
  self->send("SetupInspectorClient", g_variant_new("(@ay)", g_variant_new_bytestring(backendCommandsHash().c_str())));
  self->readNext();
}

void BackendClient::readNext() {
  GInputStream* input = g_io_stream_get_input_stream(G_IO_STREAM(connection_));
  g_input_stream_read_bytes_async(input, kReadSize, G_PRIORITY_DEFAULT, nullptr, onRead, this);
}

void BackendClient::onRead(GObject* source, GAsyncResult* result, gpointer data) {
  auto* self = static_cast<BackendClient*>(data);
  GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, nullptr);
  // A read of a connection already given up.
  if (!self->connection_ || source != G_OBJECT(g_io_stream_get_input_stream(G_IO_STREAM(self->connection_)))) {
    if (bytes) g_bytes_unref(bytes);
    // Leaves without another readNext(), which ends the old connection's chain of reads; the new
    // connection has its own.
    return;
  }
  // Null means that the read failed, zero bytes that the server closed the connection.
  if (!bytes || g_bytes_get_size(bytes) == 0) {
    if (bytes) g_bytes_unref(bytes);
    self->disconnected();
    return;
  }
  gsize size;
  const void* chunk = g_bytes_get_data(bytes, &size);
  self->reader_.append(chunk, size);
  g_bytes_unref(bytes);
  std::string name;
  GBytes* parameters;
  // One chunk may complete several messages or none. The connection is tested again each round
  // because dispatching runs observer code.
  while (self->connection_ && self->reader_.next(&name, &parameters)) {
    self->dispatch(name, parameters);
    g_bytes_unref(parameters);
  }
  if (self->reader_.failed()) self->disconnected();
  // disconnected() clears connection_, so after a reader failure no further read is started here.
  if (self->connection_) self->readNext();
}

void BackendClient::dispatch(const std::string& name, GBytes* parameters) {
  if (name == "SetTargetList") {
    if (GVariant* value = decodeParameters(parameters, "(ta(tsssb))")) {
      setTargetList(value);
      g_variant_unref(value);
    }
  } else if (name == "SendMessageToFrontend") {
    if (GVariant* value = decodeParameters(parameters, "(tts)")) {
      TargetKey key;
      const char* message;
      // With &s the text is borrowed from value, which must therefore outlive the observer's call.
      g_variant_get(value, "(tt&s)", &key.connection, &key.target, &message);
      observer_->messageToFrontEnd(key, message);
      g_variant_unref(value);
    }
  }
  // DidSetupInspectorClient carries the protocol description, which the front-end's own
  // resources already hold.
}

void BackendClient::setTargetList(GVariant* parameters) {
  guint64 connection;
  GVariantIter* iter;
  g_variant_get(parameters, "(ta(tsssb))", &connection, &iter);
  std::vector<Target> list;
  guint64 id;
  const char *type, *name, *url;
  gboolean hasLocalDebugger;
  while (g_variant_iter_loop(iter, "(t&s&s&sb)", &id, &type, &name, &url, &hasLocalDebugger))
    if (isInspectableType(type)) list.push_back(Target{{connection, id}, type, name, url});
  g_variant_iter_free(iter);
  // Each message replaces its connection's whole list, so a target that is absent now is gone, and
  // a connection with nothing to inspect keeps no entry.
  if (list.empty())
    targets_.erase(connection);
  else
    targets_[connection] = std::move(list);
  observer_->targetsChanged();
}

void BackendClient::send(const char* name, GVariant* parameters) {
  GBytes* message = encodeWireMessage(name, parameters);
  // Without a connection the message is dropped, not kept for the next one.
  if (!connection_) {
    g_bytes_unref(message);
    return;
  }
  writes_.push_back(message);
  // With a write under way the message just waits; onWritten() moves on to it.
  if (!writing_) writeNext();
}

// The message being written stays with the write until it completes, even when the
// connection is given up meanwhile.
struct BackendClient::Write {
  BackendClient* client;
  GBytes* message;
};

void BackendClient::writeNext() {
  if (writes_.empty() || !connection_) return;
  writing_ = true;
  auto* write = new Write{this, writes_.front()};
  // The queue's reference passes to write, so disconnected() releases just the messages not yet
  // started.
  writes_.pop_front();
  GOutputStream* output = g_io_stream_get_output_stream(G_IO_STREAM(connection_));
  gsize size;
  const void* data = g_bytes_get_data(write->message, &size);
  g_output_stream_write_all_async(output, data, size, G_PRIORITY_DEFAULT, nullptr, onWritten, write);
}

void BackendClient::onWritten(GObject* source, GAsyncResult* result, gpointer data) {
  auto* write = static_cast<Write*>(data);
  BackendClient* self = write->client;
  gboolean written = g_output_stream_write_all_finish(G_OUTPUT_STREAM(source), result, nullptr, nullptr);
  // Released before the check below, since a write of an abandoned connection must free its
  // message too.
  g_bytes_unref(write->message);
  delete write;
  // An old write must not touch writing_, which by now may describe the new connection's queue.
  if (!self->connection_ || source != G_OBJECT(g_io_stream_get_output_stream(G_IO_STREAM(self->connection_)))) return;
  self->writing_ = false;
  if (!written) {
    self->disconnected();
    return;
  }
  self->writeNext();
}

void BackendClient::disconnected() {
  g_io_stream_close(G_IO_STREAM(connection_), nullptr, nullptr);
  g_clear_object(&connection_);
  for (GBytes* message : writes_) g_bytes_unref(message);
  writes_.clear();
  writing_ = false;
  // Emptied before the observer is told, so that targets() already returns nothing when it asks.
  targets_.clear();
  observer_->targetsChanged();
  connectLater();
}

}  // namespace Nembra::engine::inspector
