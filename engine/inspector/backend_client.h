// The client side of WebKit's remote-inspector server, over a TCP connection to its private
// loopback port: the target list, and each inspected target's messages both ways.
//
// Thread: everything runs on the thread whose context is given to the constructor; the
// observer is called there. Lifetime: owned by the Listener, never destroyed (the
// listener lives as long as the process).
#ifndef NEMBRA_ENGINE_INSPECTOR_BACKEND_CLIENT_H_
#define NEMBRA_ENGINE_INSPECTOR_BACKEND_CLIENT_H_

#include <gio/gio.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "inspector/target_list.h"
#include "inspector/wire_message.h"

namespace Nembra::engine::inspector {

class BackendObserver {
 public:
  virtual ~BackendObserver() = default;
  // The target list changed; targets may have gone.
  virtual void targetsChanged() = 0;
  virtual void messageToFrontEnd(const TargetKey& key, const char* message) = 0;
};

class BackendClient {
 public:
  BackendClient(int port, GMainContext* context, BackendObserver* observer);

  // Connects, and reconnects after a loss, until it is connected: WebKit starts its server
  // with the first web context, which may come later.
  void start();

  bool isConnected() const { return connection_ != nullptr; }
  std::vector<Target> targets() const;
  bool hasTarget(const TargetKey& key) const;

  // Only for listed targets: WebKit's server does not check the ids it is given.
  void setup(const TargetKey& key);
  void sendToBackend(const TargetKey& key, const char* message);
  void frontEndClosed(const TargetKey& key);

 private:
  void connectLater();
  void connect();
  static void onConnected(GObject* source, GAsyncResult* result, gpointer self);
  void readNext();
  static void onRead(GObject* source, GAsyncResult* result, gpointer self);
  void dispatch(const std::string& name, GBytes* parameters);
  void setTargetList(GVariant* parameters);
  void send(const char* name, GVariant* parameters);
  struct Write;
  void writeNext();
  static void onWritten(GObject* source, GAsyncResult* result, gpointer self);
  void disconnected();

  const int port_;
  GMainContext* const context_;
  BackendObserver* const observer_;
  GSocketConnection* connection_ = nullptr;  // null while not connected
  WireMessageReader reader_;
  std::deque<GBytes*> writes_;  // waiting behind the write in flight
  bool writing_ = false;
  unsigned retryDelayMs_ = 0;
  std::map<uint64_t, std::vector<Target>> targets_;  // by web-process connection id
};

}  // namespace Nembra::engine::inspector

#endif  // NEMBRA_ENGINE_INSPECTOR_BACKEND_CLIENT_H_
