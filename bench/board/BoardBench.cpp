// A frame of play at difficulty 20 with all 400 pieces loose on the board (input, update,
// draw), the same while a group of 100 is dragged, and the handling of one drop there.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "game/board/BoardScene.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/PlacedPiece.h"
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


// A board of loose pieces (400 by default), every one on a cell that is not its own; optionally the
// pieces 0 ... 99 of the top-left 10 x 10 square joined into one group.
class LooseBoard {
 public:
  LooseBoard(bool bigGroup, bool draw = true, int size = 20) {
    m_folder = fs::temp_directory_path() / ("quirra-board-bench-" + std::to_string(std::random_device{}()));
    Tovrin::Platform::Files::Configure(m_folder, Tovrin::Platform::Files::AssetsPath());
    Tovrin::Platform::Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(m_folder / "store.db"));
    SaveSystem::Reset();
    Random::InitState(1);
    EngineOptions options;
    options.drawEveryFrame = draw;
    engine = std::make_unique<EngineCore>(options);
    scene = BuildBoardScene(engine->Root());

    GameplaySaveData data(std::string("bench"));
    data.Difficulty = size;
    std::vector<int32_t> group;
    for (int i = 0; i < size * size; ++i) {
      const int row = i / size, col = i % size;
      if (bigGroup && row < 10 && col < 10) {
        group.push_back(i);
        continue;
      }
      const int cell = (i * 7 + 13) % (size * size);
      data.OnBoardPieces.push_back(
          {i, HashSetByList<int32_t>(std::vector<int32_t>{i}),
           {-1 + (2.0f * (cell % size) + 1) / size, 1 - (2.0f * (cell / size) + 1) / size}});
    }
    if (bigGroup) data.OnBoardPieces.push_back({0, HashSetByList<int32_t>(group), {-0.3f, 0.3f}});
    auto pixels = Tovrin::Platform::Pictures::LoadFile(QJ_BENCH_PICTURE);
    TexturePtr picture = Texture::FromPixels(pixels ? std::move(*pixels) : Tovrin::PixelBuffer(1024, 1024, {90, 120, 160, 255}));
    bool ready = false;
    scene.controller->LoadGameplay(picture, std::move(data), std::make_shared<ProgressSaveData>(std::string("bench"), size),
                                   0, 0, [&] { ready = true; });
    engine->StepUntil([&] { return ready; }, 1000);
    engine->StepFrames(5);  // every masked piece picture is composed once
  }
  ~LooseBoard() {
    engine.reset();
    SaveSystem::Reset();
    Tovrin::Platform::Services::Reset();
    fs::remove_all(m_folder);
  }
  PlacedPiece* Piece(int index) {
    for (PlacedPiece* p : scene.controller->OnBoardPieces())
      if (p->Index() == index) return p;
    return nullptr;
  }

  std::unique_ptr<EngineCore> engine;
  BoardScene scene;

 private:
  fs::path m_folder;
};

// Args: draw (1: input, update and the headless software draw; 0: input and update alone), pieces per side.
void BM_FrameWithLoosePieces(benchmark::State& state) {
  LooseBoard board(false, state.range(0) == 1, static_cast<int>(state.range(1)));
  for (auto _ : state) board.engine->Step(1.0f / 60);
  state.counters["pieces"] = static_cast<double>(board.scene.controller->OnBoardPieces().size());
}
BENCHMARK(BM_FrameWithLoosePieces)->Args({0, 20})->Args({1, 20})->Args({1, 10})->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_FrameDraggingAGroupOf100(benchmark::State& state) {
  LooseBoard board(true, state.range(0) == 1);
  Input& input = board.engine->GetInput();
  const Vec2 start = board.Piece(0)->Position();
  input.InjectDown(0, start);
  board.engine->Step(1.0f / 60);
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++ % 120) / 120 * 6.2832f;
    input.InjectMove(0, start + Vec2{std::sin(t) * 150, std::cos(t) * 150 - 150});
    board.engine->Step(1.0f / 60);
  }
  input.InjectUp(0, start);
  board.engine->Step(1.0f / 60);
  state.counters["group"] = static_cast<double>(board.Piece(0)->GetGroup().size());
}
BENCHMARK(BM_FrameDraggingAGroupOf100)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The frame of the release: join search over 400 pieces, the snap, and the snapshot write.
void BM_DropWith400PiecesOnTheBoard(benchmark::State& state) {
  LooseBoard board(false, false);  // the handling alone, without drawing
  Input& input = board.engine->GetInput();
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PlacedPiece* piece = board.Piece(210);
    const Vec2 from = piece->Position();
    // Between two wrong cells, far from any true neighbour.
    const Vec2 to = board.scene.controller->RatioBoardToPosition({k++ % 2 ? 0.62f : -0.58f, -0.84f});
    input.InjectDown(0, from);
    board.engine->Step(1.0f / 60);
    input.InjectMove(0, to);
    board.engine->Step(1.0f / 60);
    input.InjectUp(0, to);
    state.ResumeTiming();
    board.engine->Step(1.0f / 60);
    state.PauseTiming();
    board.engine->StepFrames(14);  // the flight ends
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DropWith400PiecesOnTheBoard)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

