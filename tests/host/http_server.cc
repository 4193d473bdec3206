/*
 * Serves fixed pages on the loopback address from one background thread and records the target of
 * each request it answers. The constructor listens before it starts the thread, so early
 * connections wait in the backlog. The loop polls the listener, a stop pipe and the open
 * connections; receive() gathers bytes until the headers end, then answer() records the target,
 * wakes waiters and replies. Pages and requests are shared with the callers' threads under the
 * mutex, while the map of open connections belongs to the loop alone.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>

HttpServer::HttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  listen(listener_, 64);
  // The address was bound with port 0, which lets the kernel pick a free one; it is read back here
  // for url().
  socklen_t length = sizeof(address);
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  if (pipe2(stopPipe_, O_CLOEXEC) != 0) stopPipe_[0] = stopPipe_[1] = -1;
  thread_ = std::thread(&HttpServer::run, this);
}

HttpServer::~HttpServer() {
  if (write(stopPipe_[1], "x", 1) != 1) shutdown(listener_, SHUT_RDWR);
  // Joined before the closes, since the loop still polls these descriptors until it ends.
  thread_.join();
  close(listener_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
}

std::string HttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::serve(const std::string& path, const std::string& html) {
  std::lock_guard<std::mutex> lock(mutex_);
  pages_[path] = html;
}

bool HttpServer::waitFor(const std::string& prefix, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    for (const std::string& r : requests_)
      if (r.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  });
}

size_t HttpServer::count(const std::string& prefix) {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const std::string& r : requests_) n += r.compare(0, prefix.size(), prefix) == 0;
  return n;
}

void HttpServer::run() {
  std::map<int, std::string> open;  // connection -> what it sent so far
  for (;;) {
    std::vector<pollfd> fds = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (const auto& entry : open) fds.push_back({entry.first, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[1].revents) break;
    for (size_t i = 2; i < fds.size(); ++i) {
      if (!fds[i].revents || !receive(fds[i].fd, open[fds[i].fd])) continue;
      close(fds[i].fd);
      // Erased before the accept below, which may be given the same descriptor number and must
      // start with empty text.
      open.erase(fds[i].fd);
    }
    if (fds[0].revents) {
      int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection >= 0) open[connection];
    }
  }
  for (const auto& entry : open) close(entry.first);
}

bool HttpServer::receive(int connection, std::string& request) {
  char buffer[4096];
  ssize_t n = read(connection, buffer, sizeof(buffer));
  if (n <= 0) return true;
  request.append(buffer, static_cast<size_t>(n));
  if (request.find("\r\n\r\n") == std::string::npos) return false;
  answer(connection, request);
  return true;
}

void HttpServer::answer(int connection, const std::string& request) {
  // "GET /a?x=1 HTTP/1.1" gives start 4, target "/a?x=1" and path "/a"; without a '?' the path is
  // the whole target.
  size_t start = request.find(' ') + 1;
  std::string target = request.substr(start, request.find(' ', start) - start);
  std::string path = target.substr(0, target.find('?'));
  std::string body;
  bool found;
  {
    // The body is copied so that the writes below run without the lock. The target is recorded
    // before them, so waitFor may return before the client has its response.
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(target);
    auto page = pages_.find(path);
    found = page != pages_.end();
    if (found) body = page->second;
  }
  arrived_.notify_all();
  std::string response = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                         "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                         "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  for (size_t sent = 0; sent < response.size();) {
    ssize_t n = write(connection, response.data() + sent, response.size() - sent);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}
