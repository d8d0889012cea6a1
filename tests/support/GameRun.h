#pragma once
// One start of the whole game, as main() makes it: the desktop services on a data folder, the
// demo ads and analytics bindings, the loader and then the main scene; driven frame by frame
// through the game's own input path (input scripts), as end-to-end tests drive it.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DeviceServices.h"
#include "app/LoaderScene.h"
#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "game/background/GameplaceBackgroundManager.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/PicturesFolder.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "screens/detail/DifficultyObject.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

class GameRun {
 public:
  static constexpr float kFrame = 1.0f / 60;

  // drawFrames: every frame that changes is drawn, as in a window (else nothing is drawn).
  GameRun(const std::filesystem::path& folder, const std::string& device, const std::string& ads,
          bool drawFrames = false) {
    DeviceScreenTypeChecker::Reset();  // classed anew, as a new process does
    Tovrin::Engine::EngineOptions options;
    options.drawEveryFrame = drawFrames;
    options.device = *Tovrin::DeviceProfile::Parse(device, nullptr);
    engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    EXPECT_TRUE(Tovrin::Platform::Services::InstallDesktop(folder, Tovrin::Platform::Files::AssetsPath(),
                                                           engine->Device()));
    engine->AddFrameHook([] {
      Tovrin::Platform::Services::Http().Step();
      Tovrin::Platform::Services::Pictures().Step();
    });
    std::string error;
    EXPECT_TRUE(InstallDeviceServices(*engine, ads, &error)) << error;
    Tovrin::Engine::Random::InitState(11);
    BuildLoaderScene(engine->Root());
  }
  ~GameRun() {
    engine.reset();
    ResetDeviceServices();
    Texture2DDatabase::Reset();
    GameplaceBackgroundManager::Reset();
    PuzzleManager::Reset();
    DeviceScreenTypeChecker::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
  }

  // Runs after every frame this run steps (checks made frame by frame).
  std::function<void()> afterFrame;

  void Step() {
    engine->Step(kFrame);
    if (afterFrame) afterFrame();
  }
  // Runs frames until the condition holds; pictures decode on workers, so real time passes too.
  bool Until(const std::function<bool()>& condition, float seconds, int sleepMicroseconds = 300) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (condition()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::microseconds(sleepMicroseconds));
    }
    return condition();
  }
  void Wait(float seconds) {
    Until([] { return false; }, seconds);
  }
  // Runs one input script to its end.
  void Play(const std::string& text) {
    std::string error;
    auto script = Tovrin::Engine::InputScript::Parse(text, &error);
    ASSERT_TRUE(script) << error << "\n" << text;
    for (int frame = 0; frame < 3600 && !script->Finished() && !script->Failed(); ++frame) {
      script->RunFrame(*engine);
      Step();
    }
    ASSERT_FALSE(script->Failed()) << script->FailureMessage();
    ASSERT_TRUE(script->Finished()) << text;
  }
  // A node's centre in screenshot pixels, as the scripts take them.
  Tovrin::Engine::Vec2 Pixel(const Tovrin::Engine::Node& n) const { return Pixel(Centre(n)); }
  Tovrin::Engine::Vec2 Pixel(Tovrin::Engine::Vec2 world) const {
    return {world.x, static_cast<float>(engine->Device().height) - world.y};
  }
  static Tovrin::Engine::Vec2 Centre(const Tovrin::Engine::Node& n) {
    const auto c = n.WorldCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  void Tap(const Tovrin::Engine::Node& n) {
    const Tovrin::Engine::Vec2 p = Pixel(n);
    Play(fmt::format("tap {} {}\n", p.x, p.y));
  }
  Tovrin::Engine::Node* Find(const std::string& path) const {
    return Tovrin::Engine::InputScript::FindByPath(engine->Root(), path);
  }
  bool Shown(const std::string& path) const {
    Tovrin::Engine::Node* n = Find(path);
    return n && n->ActiveInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    Tovrin::Engine::Node* n = Find(path);
    auto* text = n ? n->GetComponent<Tovrin::Engine::Text>() : nullptr;
    return text ? text->text() : "";
  }
  std::string MainCoins() const { return TextOf("Main/TopBand/TopBar/CoinCounter/Total"); }
  // The detail screen's picker item that reads `pieces` ("36"); none when it is not offered.
  Tovrin::Engine::Node* PickerItem(const std::string& pieces) const;

  std::unique_ptr<Tovrin::Engine::EngineCore> engine;
};

template <typename T>
std::vector<T*> All(const Tovrin::Engine::Node& n) {
  std::vector<T*> out;
  n.GetComponentsInChildren<T>(out);
  return out;
}

inline Tovrin::Engine::Node* GameRun::PickerItem(const std::string& pieces) const {
  Tovrin::Engine::Node* detail = Find("PuzzleDetail");
  if (!detail) return nullptr;
  for (DifficultyObject* item : All<DifficultyObject>(*detail))
    if (item->numberOfPieces && item->numberOfPieces->text() == pieces) return &item->node();
  return nullptr;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
