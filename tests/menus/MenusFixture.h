#pragma once
// The menus as the game builds them, on a headless engine with the real store, catalogue and
// picture store in a temporary folder. The small device keeps pixels cheap; its layout units
// are the phone's (1080 wide).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/MenuScreens.h"
#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/SaveSystem.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    assets = Tovrin::Platform::Files::AssetsPath();
  }
  void TearDown() override {
    EndProcess();
    Tovrin::Platform::Files::Configure(std::nullopt, assets);
  }

  // A new process on `device` (a --device profile): nothing in memory, the store reopened.
  void Start(const std::string& device = "360x800@160", bool buildMenus = true) {
    EndProcess();
    Tovrin::Engine::EngineOptions options;
    options.device = *Tovrin::DeviceProfile::Parse(device);
    options.drawEveryFrame = false;
    engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), assets, engine->Device());
    Tovrin::Platform::LocalizationSystem::Install(std::make_unique<Tovrin::Platform::LocalizationSystem>(
        Tovrin::Platform::LocalizationSystem::Options{{}, nullptr, "en"}));
    engine->AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });
    if (buildMenus) {
      menus = BuildMenusScene(engine->Root());
      Frames(3);
    }
  }

  void Frames(int n, float dt = 1.0f / 60) { engine->StepFrames(n, dt); }
  // Frames until every picture asked for has arrived.
  void SettlePictures() {
    engine->StepUntil([] { return Texture2DDatabase::QueuedCount() == 0; }, 1200);
    Frames(40);  // fades end
  }
  static Tovrin::Engine::Vec2 Centre(const Tovrin::Engine::Node& n) {
    auto corners = n.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
  }
  void Tap(const Tovrin::Engine::Node& n) {
    const auto at = Centre(n);
    engine->GetInput().InjectDown(0, at);
    Frames(1);
    engine->GetInput().InjectUp(0, at);
    Frames(1);
  }
  // A finger drag by `delta` pixels over `steps` frames, released without a pause.
  void Drag(Tovrin::Engine::Vec2 from, Tovrin::Engine::Vec2 delta, int steps) {
    auto& input = engine->GetInput();
    input.InjectDown(0, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input.InjectMove(0, from + delta * (static_cast<float>(i) / steps));
      Frames(1);
    }
    input.InjectUp(0, from + delta);
    Frames(1);
  }
  Tovrin::Engine::Node& Find(const std::string& path) {
    Tovrin::Engine::Node* n = engine->Root().Find(path);
    EXPECT_NE(n, nullptr) << path;
    return *n;
  }
  static std::shared_ptr<ProgressSaveData> Progress(const std::string& id, int difficulty, int solved, int seconds = 0) {
    auto p = std::make_shared<ProgressSaveData>(id, difficulty);
    p->SolvedPieceCount = solved;
    p->CompletionTime = seconds;
    SaveSystem::SavePuzzleProgress(p);
    return SaveSystem::LoadPuzzleProgress(id);
  }

  // The engine and everything a process holds in memory go; the data folder stays.
  void EndProcess() {
    engine.reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    SaveSystem::Reset();
    Texture2DDatabase::Reset();
    PuzzleManager::Reset();
    DeviceScreenTypeChecker::Reset();
    Tovrin::Platform::Services::Reset();
  }

  Tovrin::Testing::TempFolder folder;
  std::filesystem::path assets;
  std::unique_ptr<Tovrin::Engine::EngineCore> engine;
  MenuScreens menus;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
