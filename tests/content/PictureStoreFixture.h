#pragma once
// A headless engine on a manual clock with the HTTP client stepped every frame, private data
// and assets folders, and a loopback server: the picture store as the game runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "content/pictures/Texture2DCacheRequester.h"
#include "content/pictures/Texture2DDatabase.h"
#include "platform/engine/EngineCore.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "tests/platform_services/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

struct Answer {
  std::string url;
  std::int32_t id = -1;
  Tovrin::Engine::TexturePtr texture;
};

class PictureStoreTest : public ::testing::Test {
 protected:
  explicit PictureStoreTest(std::map<std::string, Tovrin::Testing::LoopbackServer::Reply> routes)
      : m_server(std::move(routes)) {}

  void SetUp() override {
    Tovrin::Platform::Files::Configure(m_folder / "home", m_folder / "assets");
    StartRun();
  }
  void TearDown() override {
    WaitForCacheWrites();
    EndRun();
    Tovrin::Platform::Services::Reset();
    Tovrin::Platform::Files::Configure(std::nullopt, QJ_SHIPPED_ASSETS);
  }

  // A new process: nothing in memory, a new engine and HTTP client; the folders stay.
  void StartRun() {
    Tovrin::Engine::EngineOptions options;
    options.drawEveryFrame = false;
    m_engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    Tovrin::Platform::Services::InstallHttp(Tovrin::Platform::HttpClient::CreateCurl());
    m_engine->AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });
  }
  void EndRun() {
    Texture2DDatabase::Reset();
    m_engine.reset();
  }
  void Restart() {
    WaitForCacheWrites();
    EndRun();
    StartRun();
  }

  // Frames on the manual clock, with real time for the server, the client and the workers.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
    return m_engine->StepUntil(
        [&] {
          if (condition()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        maxFrames);
  }
  void WaitForCacheWrites() {
    if (!m_engine) return;
    EXPECT_TRUE(StepUntil([] { return Texture2DCacheRequester::PendingWrites() == 0; }));
  }

  // Loads and waits for the answer.
  Answer LoadAndWait(const std::string& url, std::int32_t id = 7) {
    std::optional<Answer> answer;
    Texture2DDatabase::Load(url, id, [&](const std::string& u, std::int32_t i, Tovrin::Engine::TexturePtr t) {
      answer = Answer{u, i, std::move(t)};
    });
    EXPECT_TRUE(StepUntil([&] { return answer.has_value(); })) << "no answer for " << url;
    return answer.value_or(Answer{});
  }

  size_t Hits(const std::string& target) const {
    size_t hits = 0;
    for (const auto& t : m_server.Targets()) hits += t == target;
    return hits;
  }
  std::string Url(const std::string& target) const { return m_server.Url(target); }
  static Tovrin::Platform::HttpClient& Http() { return Tovrin::Platform::Services::Http(); }

  Tovrin::Testing::TempFolder m_folder;
  Tovrin::Testing::LoopbackServer m_server;
  std::unique_ptr<Tovrin::Engine::EngineCore> m_engine;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
