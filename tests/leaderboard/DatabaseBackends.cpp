/*
 * Lets the same tests run against an embedded database in a temporary folder or a REST client
 * talking to a fake server. MakeBackend picks one by name. The embedded one seeds and reads
 * through the database itself and so drains after each request, while the networked one reaches
 * straight into the fake's tree.
 */
#include "tests/leaderboard/DatabaseBackends.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "tests/leaderboard/HostedDatabaseFake.h"

namespace Tovrin::Testing {

using Platform::DatabaseAnswer;
using Platform::RealtimeDatabase;

void DrainDatabase(RealtimeDatabase& database) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (database.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    Platform::Services::Http().Step();
    database.Step();
    // Sleeps only while something is still pending, so the pass that finishes the last request
    // ends without a pause.
    if (database.PendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(database.PendingCount(), 0u) << "the database did not answer within 5 s";
}

namespace {

class EmbeddedBackend final : public DatabaseBackend {
 public:
  EmbeddedBackend() : database_(RealtimeDatabase::OpenEmbedded(folder_ / "tree.sqlite")) {}
  std::shared_ptr<RealtimeDatabase> Database() override { return database_; }
  void Seed(const std::string& path, const std::string& json) override {
    bool ok = false;
    // The callback writes to a local, so the drain must run before ok is read.
    database_->SetRawJson(path, json, [&](const DatabaseAnswer& a) { ok = a.ok; });
    DrainDatabase(*database_);
    ASSERT_TRUE(ok) << "seeding " << path;
  }
  std::string Stored(const std::string& path) override {
    std::string json;
    database_->Read({path, "", 0}, [&](const DatabaseAnswer& a) { json = a.json; });
    DrainDatabase(*database_);
    return json;
  }
  std::string Name() const override { return "Embedded"; }

 private:
  // Must stay above database_: members are built in this order, and the database's path comes from
  // the folder.
  TempFolder folder_;
  std::shared_ptr<RealtimeDatabase> database_;
};

// The networked binding against the loopback fake, with an access token as a real host wants.
class NetworkedBackend final : public DatabaseBackend {
 public:
  NetworkedBackend()
      : fake_("test-token"),
        database_(RealtimeDatabase::CreateRest(Platform::RealtimeDatabaseSettings{fake_.BaseUrl(), "test-token", 5})) {}
  std::shared_ptr<RealtimeDatabase> Database() override { return database_; }
  void Seed(const std::string& path, const std::string& json) override { fake_.Seed(path, nlohmann::json::parse(json)); }
  std::string Stored(const std::string& path) override { return fake_.Stored(path).dump(); }
  std::string Name() const override { return "Networked"; }

 private:
  // Declared before database_ because the client is built from the fake's BaseUrl().
  HostedDatabaseFake fake_;
  std::shared_ptr<RealtimeDatabase> database_;
};

}  // namespace

std::unique_ptr<DatabaseBackend> MakeBackend(const std::string& binding) {
  if (binding == "Embedded") return std::make_unique<EmbeddedBackend>();
  if (binding == "Networked") return std::make_unique<NetworkedBackend>();
  // An unknown name fails the test but does not stop it; the caller gets null and has to check for
  // it.
  ADD_FAILURE() << "no binding " << binding;
  return nullptr;
}

}  // namespace Tovrin::Testing
