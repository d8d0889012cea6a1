// A board of 100,000 players in the embedded database: the top-100 query the leaderboard
// screen makes, straight on the tree and through the database and the leaderboard client
// (worker hand-off, main-thread delivery, parsing, merging and sorting). Repeated runs; read
// the median rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "leaderboard/Leaderboard.h"
#include "platform/services/EmbeddedJsonTree.h"
#include "platform/services/RealtimeDatabase.h"

namespace {

using namespace Tovrin::Platform;
using QuirraStudios::QuirraJigsawPuzzle::Leaderboard;
using QuirraStudios::QuirraJigsawPuzzle::User;
using QuirraStudios::QuirraJigsawPuzzle::UserIndex;

constexpr int kPlayers = 100000;
const std::string kBoard = "leaderboard_v2/all_time";

// One file for every benchmark of the run, seeded once: 100,000 records with random scores.
const std::filesystem::path& SeededFile() {
  static const std::filesystem::path file = [] {
    const auto path = std::filesystem::temp_directory_path() / fmt::format("quirra-leaderboard-bench-{}.sqlite", ::getpid());
    std::string error;
    auto tree = EmbeddedJsonTree::Open(path, error);
    std::mt19937 random(11);
    nlohmann::json board = nlohmann::json::object();
    for (int i = 0; i < kPlayers; ++i)
      board[fmt::format("{:032x}", i)] = {{"score", random() % 5000},
                                          {"data", {{"username", fmt::format("Player{}", 10000 + i % 89999)}, {"type", i % 3}}}};
    tree->Write(kBoard, board.dump());
    return path;
  }();
  return file;
}

void TopHundredOnTheTree(benchmark::State& state) {
  std::string error;
  auto tree = EmbeddedJsonTree::Open(SeededFile(), error);
  size_t bytes = 0;
  for (auto _ : state) {
    DatabaseAnswer answer = tree->Read({kBoard, "score", 100});
    bytes = answer.json.size();
    benchmark::DoNotOptimize(answer);
  }
  state.SetLabel(fmt::format("{} players, answer {} bytes", kPlayers, bytes));
}
BENCHMARK(TopHundredOnTheTree)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void TopHundredThroughTheLeaderboard(benchmark::State& state) {
  auto database = RealtimeDatabase::OpenEmbedded(SeededFile());
  Leaderboard board(database->RootReference(), "all_time");
  for (auto _ : state) {
    size_t rows = 0;
    board.LoadLeaderboard(UserIndex{"ffffffffffffffffffffffffffffffff", User::Make(7, "Me", 2)},
                          [&](const UserIndex&, const auto& list) { rows = list ? list->size() : 0; }, 100, false);
    while (board.IsLoading()) database->Step();  // the frame loop's part, as fast as it can go
    if (rows != 101) state.SkipWithError("the board did not come back whole");
  }
}
BENCHMARK(TopHundredThroughTheLeaderboard)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SeededFile();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(SeededFile().string() + suffix, ec);
  return 0;
}
