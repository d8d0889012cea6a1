// Writes a board in mid-game into a data folder, for the sandbox to open:
//   board-seed DATA_DIR PICTURE DIFFICULTY SOLVED
// The border and then whole rows from the top are solved up to SOLVED pieces; a few joined
// groups and single pieces lie loose on the board; the rest waits in the tray.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/engine/DeviceProfile.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"

using namespace QuirraStudios::QuirraJigsawPuzzle;

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: board-seed DATA_DIR PICTURE DIFFICULTY SOLVED\n");
    return 2;
  }
  const std::filesystem::path dataDir = argv[1];
  const std::string id = "sandbox-" + std::filesystem::path(argv[2]).stem().string();
  const int n = std::stoi(argv[3]);
  const int solvedWanted = std::stoi(argv[4]);
  if (n < 2 || solvedWanted < 0 || solvedWanted > n * n) {
    std::fprintf(stderr, "board-seed: difficulty or solved count out of range\n");
    return 2;
  }
  Tovrin::Platform::Services::InstallDesktop(dataDir, Tovrin::Platform::Files::AssetsPath(), Tovrin::DeviceProfile::Phone());

  GameplaySaveData data(id);
  data.Difficulty = n;
  std::vector<int> order;
  for (int i = 0; i < n * n; ++i)
    if (i / n == 0 || i / n == n - 1 || i % n == 0 || i % n == n - 1) order.push_back(i);
  for (int i = 0; i < n * n; ++i)
    if (!(i / n == 0 || i / n == n - 1 || i % n == 0 || i % n == n - 1)) order.push_back(i);
  int solved = 0;
  size_t next = 0;
  for (; next < order.size() && solved < solvedWanted; ++next, ++solved) data.SolvedIndexes.Add(order[next]);
  // Loose on the board: pairs and singles of the next unsolved pieces, lying off their places.
  const float spots[][2] = {{-0.5f, -0.45f}, {0.35f, -0.3f}, {-0.1f, 0.2f}, {0.55f, 0.4f}, {-0.6f, 0.5f}, {0.1f, -0.7f}};
  int spot = 0;
  while (next < order.size() && spot < 6) {
    const int a = order[next++];
    HashSetByList<int32_t> members;
    members.Add(a);
    // Join a's right neighbour when it is also unsolved and still free.
    if (spot % 2 == 0 && a % n < n - 1 && !data.SolvedIndexes.Contains(a + 1)) {
      bool used = false;
      for (const auto& g : data.OnBoardPieces) used |= g.NeighborIndexes.Contains(a + 1);
      if (!used) {
        members.Add(a + 1);
        std::erase(order, a + 1);
      }
    }
    data.OnBoardPieces.push_back({a, members, {spots[spot][0], spots[spot][1]}});
    ++spot;
  }
  auto progress = std::make_shared<ProgressSaveData>(id, n);
  progress->SolvedPieceCount = data.SolvedIndexes.Count();
  progress->CompletionTime = 300;
  const bool ok = SaveSystem::SavePuzzleGameplay(data) && SaveSystem::SavePuzzleProgress(progress);
  std::printf("%s: %d of %d solved, %zu groups on the board\n", id.c_str(), data.SolvedIndexes.Count(), n * n,
              data.OnBoardPieces.size());
  return ok ? 0 : 1;
}
