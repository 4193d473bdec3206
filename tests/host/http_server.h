// A small HTTP server on 127.0.0.1 for pages under test: fixed bodies by path, and a record
// of every request's path and query. Connections are served side by side: the network process
// may open one and never send on it (a fetch cancelled when its page's web process ended), and
// that one must not hold up the requests behind it.
#ifndef NEMBRA_TESTS_HOST_HTTP_SERVER_H_
#define NEMBRA_TESTS_HOST_HTTP_SERVER_H_

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpServer {
 public:
  HttpServer();
  ~HttpServer();

  int port() const { return port_; }
  std::string url(const std::string& path) const;
  void serve(const std::string& path, const std::string& html);
  // Waits up to timeoutMs for a request whose target (path and query) starts with prefix.
  bool waitFor(const std::string& prefix, int timeoutMs = 30000);
  size_t count(const std::string& prefix);

 private:
  void run();
  // Reads what the connection has; true once it is done with (answered, closed or failed).
  bool receive(int connection, std::string& request);
  void answer(int connection, const std::string& request);

  int listener_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::mutex mutex_;  // guards pages_ and requests_
  std::condition_variable arrived_;
  std::map<std::string, std::string> pages_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

#endif  // NEMBRA_TESTS_HOST_HTTP_SERVER_H_
