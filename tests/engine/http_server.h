// A small HTTP/1.1 server on 127.0.0.1 for pages under test: one thread per connection, so a
// slow page does not hold up the others.
#ifndef NEMBRA_TESTS_ENGINE_HTTP_SERVER_H_
#define NEMBRA_TESTS_ENGINE_HTTP_SERVER_H_

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nembra::test {

struct Page {
  std::string body;
  int delayMs = 0;  // the response waits this long
  std::string contentType = "text/html; charset=utf-8";
};

class HttpServer {
 public:
  HttpServer();  // listens on a free port
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  void add(const std::string& path, Page page);
  std::string url(const std::string& path) const;

 private:
  void acceptLoop();
  void serve(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, Page> pages_;  // guarded by mutex_
  std::vector<std::thread> workers_;   // guarded by mutex_
  std::thread acceptor_;
};

}  // namespace nembra::test

#endif  // NEMBRA_TESTS_ENGINE_HTTP_SERVER_H_
