/*
 * Tests drive the game by hand: SetUp opens the store and the engine, BuildGame loads the scene
 * under the engine's root, and game time then passes only as frames are stepped. Views, Loading,
 * Play and Board go through the ViewManager singleton, so they need BuildGame first. A puzzle
 * starts with LoadPicture, whose result goes to OpenLoading, and UntilPlayable then steps up to
 * the first possible drag. Save system, picture cache and services are shared by the whole
 * process, so TearDown resets them between tests.
 */
#pragma once
// The main scene as the loader leaves it, on the real headless engine, with the real store in
// a temporary folder and the real catalogue and pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <chrono>

#include "app/GameScene.h"
#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "game/DifficultyManager.h"
#include "game/background/GameplaceBackgroundManager.h"
#include "game/board/GameplaceController.h"
#include "game/loading/LoadingPuzzleView.h"
#include "game/play/GameplaceView.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Random.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/SaveSystem.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TopLevelTransition.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewManager.h"
#include "shell/startup/SceneLoad.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

// SetUp stops short of the scene; a derived fixture or a test calls BuildGame when it wants one.
class GameSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    // The random suffix keeps test runs at the same time out of each other's folder.
    m_folder = std::filesystem::temp_directory_path() / ("quirra-play-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(m_folder);
    // Only the first path changes; the assets path is handed back as it was, so the real pictures
    // are still found.
    Tovrin::Platform::Files::Configure(m_folder, Tovrin::Platform::Files::AssetsPath());
    OpenStore();
    // A fixed seed makes the engine's random draws the same in every run.
    Tovrin::Engine::Random::InitState(7);
    Tovrin::Engine::EngineOptions options;
    options.drawEveryFrame = false;
    // 270 / 600 = 0.45, the shape of a 1080 x 2400 phone at a quarter of its size.
    options.device = *Tovrin::DeviceProfile::Parse("270x600@100", nullptr);
    m_engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    // The client is looked up anew each frame, because OpenStore resets the services while the
    // engine lives on.
    m_engine->AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });  // file pictures come through it
  }
  void TearDown() override {
    // The engine goes first, while the caches and services its scene uses still exist; the folder
    // goes last, after the store in it has been reset.
    m_engine.reset();
    Texture2DDatabase::Reset();
    GameplaceBackgroundManager::Reset();
    Tovrin::Platform::LocalizationSystem::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    std::filesystem::remove_all(m_folder);
  }
  // Called again during a test, it stands for a restart: what SaveSystem held in memory is gone,
  // and the next load reads store.db.
  void OpenStore() {
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    Tovrin::Platform::Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(m_folder / "store.db"));
  }
  // Builds the main scene and activates it at once.
  void BuildGame() {
    auto load = LoadGameScene(m_engine->Root(), nullptr);
    load->allowSceneActivation = true;
    // On failure ASSERT_TRUE leaves only this function; the calling test runs on.
    ASSERT_TRUE(m_engine->StepUntil([&] { return load->IsDone(); }, 30));
    Step(2);
  }
  void Step(int frames = 1) { m_engine->StepFrames(frames, kFrame); }
  // Rounds to the nearest frame: 1.45 s is 87 frames, where a bare cast could turn 86.99 into 86.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

  ViewManager& Views() { return *ViewManager::Instance(); }
  LoadingPuzzleView& Loading() { return *Views().LoadingPuzzleView; }
  GameplaceView& Play() { return *Views().GameplaceView; }
  GameplaceController& Board() { return *Play().controller; }
  static bool Shown(const Tovrin::Engine::Component& c) { return c.node().ActiveInHierarchy(); }

  // The puzzle's picture as the picture store hands it over.
  Tovrin::Engine::TexturePtr LoadPicture(const PuzzleData& puzzle) {
    struct Answer {
      Tovrin::Engine::TexturePtr picture;
      bool done = false;
    };
    // Shared with the callback, so an answer that comes after the wait was given up still has
    // somewhere to go.
    auto answer = std::make_shared<Answer>();
    Texture2DDatabase::Load(puzzle.GetStreamingAssetsTexturePath(), 0,
                            [answer](const std::string&, std::int32_t, Tovrin::Engine::TexturePtr p) {
                              answer->picture = std::move(p);
                              answer->done = true;
                            });
    // The decoding runs on a worker thread: wait for it in real time, a frame at a time.
    for (int i = 0; i < 2000 && !answer->done; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // A step of zero seconds lets the answer through without moving game time on, so the wait
      // uses up none of the delays a test measures.
      m_engine->StepFrames(1, 0.0f);
    }
    // Only silence fails here; an answer without a picture is returned as null for the caller to
    // check.
    EXPECT_TRUE(answer->done) << "the picture store did not answer";
    return answer->picture;
  }
  // Opens the loading screen as the detail screen does.
  void OpenLoading(PuzzleDataPtr puzzle, std::shared_ptr<ProgressSaveData> progress, Tovrin::Engine::TexturePtr picture) {
    TransferDictionary data;
    data.SetRef(TransferKeys::DataPuzzle, puzzle);
    // The screen gets the caller's own record, not a copy, so a test can read from its pointer
    // what loading changed. It must not be null, as the rewards below are worked out from its
    // difficulty.
    data.SetRef(TransferKeys::Progress, progress);
    if (picture) data.SetRef(TransferKeys::Texture, picture);
    data.SetInt(TransferKeys::Coin, DifficultyManager::GetBonusCoinAmount(progress->Difficulty));
    data.SetInt(TransferKeys::Star, DifficultyManager::GetBonusStarAmount(progress->Difficulty));
    TopLevelTransition::Open(Loading(), &data, true);
  }
  // Steps until the board accepts drags (after the reveal).
  bool UntilPlayable(int maxFrames = 900) {
    // The default 900 frames are 15 s of game time; false means the board was still not playable
    // by then.
    return m_engine->StepUntil([&] { return Shown(Play()) && !Play().IsLoading() && Board().IsPlaying(); }, maxFrames,
                               kFrame);
  }

  std::filesystem::path m_folder;
  std::unique_ptr<Tovrin::Engine::EngineCore> m_engine;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
