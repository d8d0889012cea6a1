// One board save end to end (JSON, AES, Base64, SQLite commit) of a 20 x 20 board in mid-game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace fs = std::filesystem;

// 400 pieces: 100 solved, the other 300 lying on the board in 150 groups of two.
GameplaySaveData MidGameSnapshot() {
  GameplaySaveData snapshot("bench_puzzle");
  snapshot.Difficulty = 20;
  std::vector<int> indexes(400);
  for (int i = 0; i < 400; ++i) indexes[i] = i;
  std::mt19937 random(42);
  std::shuffle(indexes.begin(), indexes.end(), random);
  std::uniform_real_distribution<float> ratio(-1.0f, 1.0f);
  for (int i = 0; i < 100; ++i) snapshot.SolvedIndexes.Add(indexes[i]);
  for (int i = 100; i < 400; i += 2) {
    snapshot.OnBoardPieces.emplace_back(indexes[i], HashSetByList<int>(std::vector<int>{indexes[i], indexes[i + 1]}),
                                        Vector2Simplify{ratio(random), ratio(random)});
  }
  return snapshot;
}

void SavePuzzleGameplay(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("quirra-save-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  Tovrin::Platform::Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(folder / "store.db"));
  SaveSystem::Reset();
  GameplaySaveData snapshot = MidGameSnapshot();
  int moves = 0;

  for (auto _ : state) {
    // A group moves between saves, as after every drop: each save commits a changed record.
    Vector2Simplify& moved = snapshot.OnBoardPieces[moves % snapshot.OnBoardPieces.size()].RatioPosition;
    moved.x = -moved.x + (++moves % 2 ? 0.001f : -0.001f);
    if (!SaveSystem::SavePuzzleGameplay(snapshot)) state.SkipWithError("save failed");
  }

  SaveSystem::Reset();
  Tovrin::Platform::Services::Reset();
  fs::remove_all(folder);
}
BENCHMARK(SavePuzzleGameplay)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
