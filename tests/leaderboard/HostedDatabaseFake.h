#pragma once
// A hosted realtime JSON-tree database on loopback, speaking the REST subset the game uses:
// GET <path>.json (with orderBy="<child>" and limitToLast=N), PUT <path>.json with raw JSON,
// ?auth=<token>. Writes are checked as the shipped access rules check them (one player
// record of the right shape); a switch refuses every write, another delays every answer.
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/platform_services/LoopbackServer.h"

namespace Tovrin::Testing {

class HostedDatabaseFake {
 public:
  explicit HostedDatabaseFake(std::string token = "");

  std::string BaseUrl() const { return server_.Url(""); }
  void Seed(const std::string& path, nlohmann::json value);
  nlohmann::json Stored(const std::string& path);
  // The body this path's reads are answered with, as it stands (not JSON, say).
  void AnswerRaw(const std::string& path, std::string body);
  void RefuseWrites(bool refuse);
  void DelayAnswers(double seconds);
  std::vector<LoopbackServer::Request> Requests() const { return server_.Requests(); }

 private:
  LoopbackServer::Reply Handle(const LoopbackServer::Request& request);

  std::mutex mutex_;
  std::string token_;
  nlohmann::json tree_ = nullptr;
  std::map<std::string, std::string> raw_;
  bool refuseWrites_ = false;
  double delay_ = 0;
  LoopbackServer server_;  // last: stops before the state it reads goes
};

}  // namespace Tovrin::Testing
