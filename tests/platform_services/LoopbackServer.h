#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the HTTP client's tests: fixed replies by request
// target, 404 for anything else, optional delays to provoke time-outs.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Tovrin::Testing {

class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    double delaySeconds = 0;  // before the reply is sent
  };

  explicit LoopbackServer(std::map<std::string, Reply> routes);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& target) const;
  std::vector<std::string> Targets() const;  // request targets in arrival order

 private:
  void AcceptLoop();
  void Serve(int connection);

  std::map<std::string, Reply> routes_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace Tovrin::Testing
