#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the HTTP client's tests: fixed replies by request
// target, 404 for anything else, optional delays to provoke time-outs; or every request
// answered by a handler (a fake of a web service). Requests are kept with their method,
// headers and body.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Tovrin::Testing {

class LoopbackServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    double delaySeconds = 0;  // before the reply is sent; a long one: accepted, never answered
    std::vector<std::pair<std::string, std::string>> headers{};  // sent after the standard ones
  };

  struct Request {
    std::string method;
    std::string target;                         // path and query, as sent
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
  };
  // Called on the connection's own thread, one request at a time.
  using Handler = std::function<Reply(const Request&)>;

  explicit LoopbackServer(std::map<std::string, Reply> routes);
  explicit LoopbackServer(Handler handler);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& target) const;
  std::vector<std::string> Targets() const;  // request targets in arrival order
  std::vector<Request> Requests() const;     // whole requests in arrival order

 private:
  void AcceptLoop();
  void Serve(int connection);

  void Listen();

  std::map<std::string, Reply> routes_;
  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::mutex handlerMutex_;
  std::vector<std::string> targets_;
  std::vector<Request> requests_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace Tovrin::Testing
