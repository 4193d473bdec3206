// A small HTTP/1.1 server on 127.0.0.1 for pages under test: fixed pages by path, and a record
// of every request's target (path and query). One thread per connection: the network process
// may open one ahead and never send on it, and a slow page must not hold up the others.
#ifndef NEMBRA_TESTS_SUPPORT_HTTP_SERVER_H_
#define NEMBRA_TESTS_SUPPORT_HTTP_SERVER_H_

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Nembra::test {

struct Page {
  Page(std::string body = std::string(), int delayMs = 0, std::string contentType = "text/html; charset=utf-8")
      : body(std::move(body)), delayMs(delayMs), contentType(std::move(contentType)) {}

  std::string body;
  int delayMs;  // the response waits this long
  std::string contentType;
};

class HttpServer {
 public:
  HttpServer();  // listens on a free port; throws std::runtime_error when it cannot
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Served for the path whatever the query; any other path is 404.
  void add(const std::string& path, Page page);
  int port() const { return port_; }
  std::string url(const std::string& path) const;

  // Waits up to timeoutMs for a request whose target starts with prefix.
  bool waitFor(const std::string& prefix, int timeoutMs = 30000);
  size_t count(const std::string& prefix);

 private:
  void acceptLoop();
  void serve(int connection);
  Page answerFor(const std::string& target, bool& found);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;    // a request was recorded
  std::map<std::string, Page> pages_;  // guarded by mutex_
  std::vector<std::string> requests_;  // guarded by mutex_
  std::vector<std::thread> workers_;   // guarded by mutex_
  std::thread acceptor_;
};

}  // namespace Nembra::test

#endif  // NEMBRA_TESTS_SUPPORT_HTTP_SERVER_H_
