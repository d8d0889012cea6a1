#pragma once
// A headless engine with the real SQLite store in a temporary folder, the dummy audio
// device, and a count of how often the app record is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/engine/EngineCore.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/SaveOI.h"
#include "save/SaveSystem.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

// The real store, counting the writes of one key.
class CountingStore : public Tovrin::Platform::KeyValueStore {
 public:
  CountingStore(std::unique_ptr<KeyValueStore> inner, std::string countedKey, int* count)
      : inner_(std::move(inner)), key_(std::move(countedKey)), count_(count) {}
  std::optional<std::string> Get(std::string_view key) const override { return inner_->Get(key); }
  bool Has(std::string_view key) const override { return inner_->Has(key); }
  void Set(std::string_view key, std::string_view value) override {
    if (key == key_) ++*count_;
    inner_->Set(key, value);
  }
  void Delete(std::string_view key) override { inner_->Delete(key); }
  bool Flush() override { return inner_->Flush(); }

 private:
  std::unique_ptr<KeyValueStore> inner_;
  std::string key_;
  int* count_;
};

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // never the machine's sound card
    setenv("LC_ALL", "C.UTF-8", 1);         // the desktop language is English unless a test stores another
    assets = Tovrin::Platform::Files::AssetsPath();
    Restart();
  }
  void TearDown() override {
    engine.reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    Tovrin::Platform::Files::Configure(std::nullopt, assets);
  }
  // As a new process: a new engine, the store opened again from its file, nothing in memory.
  void Restart(int width = 540, int height = 1200, float dpi = 400) {
    engine.reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    Tovrin::Engine::EngineOptions options;
    options.device.width = width;
    options.device.height = height;
    options.device.dpi = dpi;
    options.drawEveryFrame = false;
    engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), assetsInUse.empty() ? assets : assetsInUse, engine->Device());
    appWrites = 0;
    Tovrin::Platform::Services::InstallKeyValue(std::make_unique<CountingStore>(
        Tovrin::Platform::KeyValueStore::OpenDefault(), SaveOI::StoreKey("app").value(), &appWrites));
  }
  Tovrin::Engine::Node& Root() { return engine->Root(); }
  void Frames(int n, float dt = 1.0f / 60) { engine->StepFrames(n, dt); }

  Tovrin::Testing::TempFolder folder;
  std::filesystem::path assets;       // the checkout's
  std::filesystem::path assetsInUse;  // others a test made, when not empty
  std::unique_ptr<Tovrin::Engine::EngineCore> engine;
  int appWrites = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
