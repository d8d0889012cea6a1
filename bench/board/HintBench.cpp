// A hint on a 400-piece board with 399 pieces in the tray: the tap's work (find the first
// tray piece, take it out, mark it solved, write the snapshot) and the whole hint up to the
// end of its 0.5 s flight (update frames without drawing). Report the median of the
// repetitions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "game/board/BoardScene.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Random.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"

namespace {

using namespace Tovrin::Engine;
using namespace QuirraStudios::QuirraJigsawPuzzle;
namespace fs = std::filesystem;

constexpr int kSide = 20;
constexpr int kFlightFrames = 31;  // 0.5 s at 60 frames a second, and the landing frame

class TrayBoard {
 public:
  TrayBoard() {
    m_folder = fs::temp_directory_path() / ("quirra-hint-bench-" + std::to_string(std::random_device{}()));
    Tovrin::Platform::Files::Configure(m_folder, Tovrin::Platform::Files::AssetsPath());
    Tovrin::Platform::Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(m_folder / "store.db"));
    SaveSystem::Reset();
    Random::InitState(1);
    EngineOptions options;
    options.drawEveryFrame = false;
    engine = std::make_unique<EngineCore>(options);
    scene = BuildBoardScene(engine->Root());
    auto pixels = Tovrin::Platform::Pictures::LoadFile(QJ_BENCH_PICTURE);
    m_picture = Texture::FromPixels(pixels ? std::move(*pixels) : Tovrin::PixelBuffer(1024, 1024, {90, 120, 160, 255}));
  }
  ~TrayBoard() {
    engine.reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    fs::remove_all(m_folder);
  }
  // One place solved, nothing on the board, 399 pieces in the tray.
  void Load() {
    GameplaySaveData data(std::string("bench"));
    data.Difficulty = kSide;
    data.SolvedIndexes.Add(kSide * kSide - 1);
    auto progress = std::make_shared<ProgressSaveData>(std::string("bench"), kSide);
    progress->SolvedPieceCount = 1;
    bool ready = false;
    scene.controller->LoadGameplay(m_picture, std::move(data), progress, 0, 0, [&] { ready = true; });
    engine->StepUntil([&] { return ready; }, 1000);
    engine->StepFrames(3);  // the tray is filled
  }
  // Keeps the tray near 399 pieces: reloads once a tenth of it has been hinted away.
  void KeepFull() {
    if (scene.tray->DataList().size() < 360) Load();
  }

  std::unique_ptr<EngineCore> engine;
  BoardScene scene;

 private:
  fs::path m_folder;
  TexturePtr m_picture;
};

void BM_HintTapWith399InTheTray(benchmark::State& state) {
  TrayBoard board;
  board.Load();
  for (auto _ : state) {
    if (!board.scene.controller->AutoCorrectAPiece()) state.SkipWithError("no piece placed");
    state.PauseTiming();
    board.engine->StepFrames(kFlightFrames);
    board.KeepFull();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HintTapWith399InTheTray)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_HintWithFlightWith399InTheTray(benchmark::State& state) {
  TrayBoard board;
  board.Load();
  for (auto _ : state) {
    if (!board.scene.controller->AutoCorrectAPiece()) state.SkipWithError("no piece placed");
    board.engine->StepFrames(kFlightFrames);
    state.PauseTiming();
    board.KeepFull();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HintWithFlightWith399InTheTray)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
