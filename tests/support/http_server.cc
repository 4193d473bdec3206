/*
 * Serves registered pages over loopback. The acceptor thread hands each connection to a worker,
 * which reads one request head, has answerFor() record the target and look up the page, sends the
 * response and closes. Tests follow the recorded targets through waitFor() and count(). Pages,
 * targets and workers share mutex_, while stopping_ ends the loops, which look at it between short
 * waits.
 */
#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace Nembra::test {

HttpServer::HttpServer() {
  // The port stays 0 in the zeroed address, so the kernel picks a free one and getsockname() reads
  // it back.
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("test server cannot listen");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

HttpServer::~HttpServer() {
  stopping_ = true;
  // Joined first, so that no worker is added after the swap below.
  acceptor_.join();
  close(listener_);
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The joins run without mutex_, since a worker still in answerFor() needs it to finish.
    workers.swap(workers_);
  }
  for (auto& worker : workers) worker.join();
}

void HttpServer::add(const std::string& path, Page page) {
  std::lock_guard<std::mutex> lock(mutex_);
  pages_[path] = std::move(page);
}

std::string HttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool HttpServer::waitFor(const std::string& prefix, int timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Targets are never dropped from the record, so a request that came before this call satisfies
  // it at once.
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

void HttpServer::acceptLoop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 100 ms limit lets the loop see stopping_ when nobody connects.
    if (poll(&waiting, 1, 100) <= 0) continue;
    int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    workers_.emplace_back([this, connection] { serve(connection); });
  }
}

Page HttpServer::answerFor(const std::string& target, bool& found) {
  Page page;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(target);
    // The query is cut for the lookup only: "/report?ok" is recorded whole but finds the page
    // "/report".
    auto it = pages_.find(target.substr(0, target.find('?')));
    found = it != pages_.end();
    // Copied under the lock, so a later add() for the path cannot change a response in progress.
    // An unknown path keeps the default empty page.
    if (found) page = it->second;
  }
  // Comes before the page's delay, so waitFor() can return while the response is still held back.
  arrived_.notify_all();
  return page;
}

void HttpServer::serve(int connection) {
  std::string request;
  char chunk[4096];
  // The engine may open a connection ahead and send nothing on it: wait only while running.
  while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
    pollfd waiting{connection, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    ssize_t got = read(connection, chunk, sizeof chunk);
    if (got <= 0) break;
    request.append(chunk, got);
  }
  if (request.find("\r\n\r\n") == std::string::npos) {
    close(connection);
    return;
  }
  std::istringstream line(request);
  std::string method, target;
  line >> method >> target;
  bool found;
  Page page = answerFor(target, found);
  // Slept in 10 ms steps so that the destructor need not sit out a long delay; 25 ms becomes three
  // steps.
  for (int waited = 0; waited < page.delayMs && !stopping_; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string status = found ? "200 OK" : "404 Not Found";
  std::string response = "HTTP/1.1 " + status + "\r\nContent-Type: " + page.contentType +
                         "\r\nContent-Length: " + std::to_string(page.body.size()) +
                         "\r\nConnection: close\r\nCache-Control: no-store\r\n\r\n" + page.body;
  for (size_t sent = 0; sent < response.size();) {
    // send() may take only part of the response, hence the loop; MSG_NOSIGNAL turns a connection
    // closed by the peer into an error instead of a SIGPIPE.
    ssize_t wrote = send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) break;
    sent += wrote;
  }
  close(connection);
}

}  // namespace Nembra::test
