/*
 * Answers HTTP requests on a loopback port chosen by the system. Both constructors end in Listen,
 * which starts one accepting thread; that thread starts a worker for each connection, and the
 * worker reads one request, records it, picks a reply and closes. The recorded requests are shared
 * with the test under a mutex, and an atomic flag tells the threads to finish when the server is
 * destroyed.
 */
#include "tests/platform_services/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace Tovrin::Testing {

LoopbackServer::LoopbackServer(std::map<std::string, Reply> routes) : routes_(std::move(routes)) { Listen(); }

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) { Listen(); }

void LoopbackServer::Listen() {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so servers running side by side do not collide.
  // getsockname below reads back the one chosen, which Url then uses.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("loopback server: cannot listen");
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
  // The order matters: the accepting thread is joined first because it is the one that adds
  // workers, so the list no longer changes while they are joined. The listener closes once nobody
  // polls it.
  stopping_ = true;
  acceptor_.join();
  for (auto& worker : workers_) worker.join();
  close(listener_);
}

std::string LoopbackServer::Url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<std::string> LoopbackServer::Targets() const {
  std::lock_guard lock(mutex_);
  return targets_;
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void LoopbackServer::AcceptLoop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 20 ms limit makes the loop look at the stop flag regularly; a plain accept would block
    // until another client came.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection >= 0) workers_.emplace_back([this, connection] { Serve(connection); });
  }
}

void LoopbackServer::Serve(int connection) {
  std::string received;
  char buffer[4096];
  size_t headerEnd;
  // The blank line may arrive split over two reads, so the search runs over everything received so
  // far.
  while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
    const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
  }
  // "<METHOD> <target> HTTP/1.1", then "Name: value" lines.
  Request request;
  const size_t lineEnd = received.find("\r\n");
  const std::string line = received.substr(0, lineEnd);
  // For "GET /a HTTP/1.1" the first space is at 3, so start is 4, the method is the first three
  // characters and the target is the two up to the next space.
  const size_t start = line.find(' ') + 1;
  request.method = line.substr(0, start - 1);
  request.target = line.substr(start, line.find(' ', start) - start);
  // The last header's line end is also the first half of the blank-line mark, so the search inside
  // finds an end for each line.
  for (size_t at = lineEnd + 2; headerEnd != std::string::npos && at < headerEnd;) {
    const size_t next = received.find("\r\n", at);
    const std::string header = received.substr(at, next - at);
    if (const size_t colon = header.find(':'); colon != std::string::npos) {
      std::string name = header.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const size_t value = header.find_first_not_of(' ', colon + 1);
      // A header sent twice keeps its last value.
      request.headers[name] = value == std::string::npos ? "" : header.substr(value);
    }
    at = next + 2;
  }
  if (headerEnd != std::string::npos) {
    // The read that completed the headers may already hold part of the body; the loop below
    // fetches the rest up to Content-Length. Without that header no more is read.
    request.body = received.substr(headerEnd + 4);
    const auto length = request.headers.find("content-length");
    const size_t wanted = length == request.headers.end() ? 0 : std::stoul(length->second);
    while (request.body.size() < wanted) {
      const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.body.append(buffer, static_cast<size_t>(n));
    }
  }
  const std::string target = request.target;
  {
    // Recorded before the reply is chosen, so a test that has its answer also finds the request.
    // The lock is released before the handler runs, which lets a handler call Requests() itself.
    std::lock_guard lock(mutex_);
    targets_.push_back(target);
    requests_.push_back(request);
  }
  Reply reply{404, "no such thing", "text/plain", 0};
  if (handler_) {
    std::lock_guard one(handlerMutex_);
    reply = handler_(request);
  }
  else if (auto found = routes_.find(target); found != routes_.end()) reply = found->second;

  // The delay is slept in 5 ms slices, so a reply set to take very long does not hold up the
  // destructor.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.delaySeconds);
  while (!stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\nContent-Type: " +
                         reply.contentType + "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                         "\r\nConnection: close\r\n";
  for (const auto& [name, value] : reply.headers) response += name + ": " + value + "\r\n";
  response += "\r\n" + reply.body;
  // A client that timed out may have closed its end; MSG_NOSIGNAL turns the resulting SIGPIPE,
  // which would end the test process, into an error return.
  if (!stopping_) send(connection, response.data(), response.size(), MSG_NOSIGNAL);
  close(connection);
}

}  // namespace Tovrin::Testing
