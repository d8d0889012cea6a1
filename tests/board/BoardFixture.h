#pragma once
// A board on the real headless engine with the real store in a temporary folder, and the
// touches a player makes on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "game/background/GameplaceBackgroundManager.h"
#include "game/board/BoardScene.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/OverlayPiece.h"
#include "game/board/PinchableScrollRect.h"
#include "game/board/PlacedPiece.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Random.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {

using Tovrin::Engine::Vec2;

class BoardFixture : public ::testing::Test {
 protected:
  static constexpr const char* kPuzzle = "test-puzzle";

  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() / ("quirra-board-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(m_folder);
    Tovrin::Platform::Files::Configure(m_folder, Tovrin::Platform::Files::AssetsPath());
    OpenStore();
    MakeBoard(Tovrin::DeviceProfile::Phone());
  }
  // A new engine for the device with an empty board scene (the store stays).
  void MakeBoard(const Tovrin::DeviceProfile& device) {
    m_engine.reset();
    Tovrin::Engine::Random::InitState(7);
    Tovrin::Engine::EngineOptions options;
    options.device = device;
    options.drawEveryFrame = false;
    m_engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    m_scene = BuildBoardScene(m_engine->Root());
    Tovrin::Engine::Node& bar = m_engine->Root().AddChild("Progress");
    m_progress = &bar.AddComponent<Tovrin::Engine::Image>();
    m_progress->type = Tovrin::Engine::Image::Type::Filled;
    m_scene.controller->progressBar = m_progress;
  }
  void TearDown() override {
    m_engine.reset();
    GameplaceBackgroundManager::Reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    std::filesystem::remove_all(m_folder);
  }
  // As a new process would see the store: reopened from its file, nothing in memory.
  void OpenStore() {
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    Tovrin::Platform::Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(m_folder / "store.db"));
  }

  static GameplaySaveData Snapshot(int n) {
    GameplaySaveData data(kPuzzle);
    data.Difficulty = n;
    return data;
  }
  static PieceGroupSaveData Group(int master, std::vector<int32_t> members, Vector2Simplify ratio) {
    return {master, HashSetByList<int32_t>(members), ratio};
  }

  // Loads the board and steps until it is playable and the tray is filled.
  void Load(GameplaySaveData data, std::shared_ptr<ProgressSaveData> progress = nullptr) {
    const int n = data.Difficulty;
    if (!progress) progress = std::make_shared<ProgressSaveData>(kPuzzle, n);
    bool ready = false;
    Board().LoadGameplay(Picture(), std::move(data), progress, 7, 2, [&] { ready = true; });
    ASSERT_TRUE(m_engine->StepUntil([&] { return ready; }, 400));
    Step(3);
  }
  static Tovrin::Engine::TexturePtr Picture() {
    Tovrin::PixelBuffer px(120, 120);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) px.At(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255};
    return Tovrin::Engine::Texture::FromPixels(std::move(px));
  }

  GameplaceController& Board() { return *m_scene.controller; }
  InQueueList& Tray() { return *m_scene.tray; }
  Tovrin::Engine::Input& Touch() { return m_engine->GetInput(); }
  void Step(int frames = 1) { m_engine->StepFrames(frames); }
  void Settle() { Step(30); }  // flights (0.2 s), glides and fades are over

  float Side() const {
    return m_scene.controller->boardSize / m_scene.controller->Size() * m_scene.boardContent->LossyScale().x;
  }
  Vec2 Cell(int index) {
    const int n = Board().Size();
    return Board().RatioBoardToPosition({-1 + (2.0f * (index % n) + 1) / n, 1 - (2.0f * (index / n) + 1) / n});
  }
  PlacedPiece* OnBoard(int index) {
    for (PlacedPiece* p : Board().OnBoardPieces())
      if (p->Index() == index) return p;
    return nullptr;
  }
  int TrayPosition(int index) {
    const auto& list = Tray().DataList();
    for (size_t k = 0; k < list.size(); ++k)
      if (list[k].Index() == index) return static_cast<int>(k);
    return -1;
  }
  Vec2 TraySlot(int position) { return Tray().ActivePieces().at(position)->Position(); }

  // A finger path: down, moves in a few steps, up.
  void Drag(Vec2 from, Vec2 to, int steps = 4) {
    Touch().InjectDown(0, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Touch().InjectMove(0, Vec2::Lerp(from, to, static_cast<float>(i) / steps));
      Step();
    }
    Touch().InjectUp(0, to);
    Step();
  }
  // Pulls the piece at a tray position up and drops it with its centre at `to`.
  void DropFromTray(int position, Vec2 to) {
    const Vec2 slot = TraySlot(position);
    Touch().InjectDown(0, slot);
    Step();
    Touch().InjectMove(0, slot + Vec2{0, 60});
    Step();
    Touch().InjectMove(0, to);
    Step();
    Touch().InjectUp(0, to);
    Step();
  }
  // Pulls a given piece out of the tray onto `to`.
  void DropIndex(int index, Vec2 to) {
    const int position = TrayPosition(index);
    ASSERT_GE(position, 0) << "piece " << index << " is not in the tray";
    ScrollTrayTo(position);
    DropFromTray(position, to);
  }
  void ScrollTrayTo(int position) {
    Tray().Strip()->RefillCells(position);
    Step(2);
  }

  std::filesystem::path m_folder;
  std::unique_ptr<Tovrin::Engine::EngineCore> m_engine;
  BoardScene m_scene;
  Tovrin::Engine::Image* m_progress = nullptr;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
