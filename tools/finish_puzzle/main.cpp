// Marks a catalogue puzzle finished in a data folder, as if it had just been played to the end,
// so its detail screen (download and share) can be looked at and scripted offline:
//   finish-puzzle --data-dir DIR --puzzle ID [--difficulty N] [--seconds S] [--coins C]
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/ProgressSaveData.h"
#include "save/SaveSystem.h"

using namespace Tovrin::Platform;
using namespace QuirraStudios::QuirraJigsawPuzzle;

namespace {

bool Number(const char* text, int& out) {
  // Succeeds only when the whole text is a number: "12x" stops at the x and is refused, although
  // out already holds 12 by then.
  const std::string_view s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir, puzzle;
  // A negative coin count means the wallet is left as it is, so only a value of 0 or more is
  // written.
  int difficulty = 6, seconds = 425, coins = -1;
  // Arguments are taken as option and value pairs, hence the step of two.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    bool ok = true;
    if (option == "--data-dir") dataDir = argv[i + 1];
    else if (option == "--puzzle") puzzle = argv[i + 1];
    else if (option == "--difficulty") ok = Number(argv[i + 1], difficulty);
    else if (option == "--seconds") ok = Number(argv[i + 1], seconds);
    else if (option == "--coins") ok = Number(argv[i + 1], coins);
    else ok = false;
    if (!ok) {
      std::fprintf(stderr, "finish-puzzle: cannot read %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
  }
  if (dataDir.empty() || puzzle.empty() || difficulty < 2 || difficulty > 40 || seconds < 0) {
    std::fprintf(stderr, "usage: finish-puzzle --data-dir DIR --puzzle ID [--difficulty N] [--seconds S] [--coins C]\n");
    return 2;
  }
  // The order matters: OpenDefault takes no path and relies on the configured folders, and
  // SaveSystem needs the installed store.
  Files::Configure(dataDir, QJ_DEFAULT_ASSETS_DIR);
  Services::InstallKeyValue(KeyValueStore::OpenDefault());
  auto progress = std::make_shared<ProgressSaveData>(puzzle, difficulty);
  // A board has difficulty x difficulty pieces, so the default of 6 records 36 solved pieces,
  // which is the full count.
  progress->SolvedPieceCount = difficulty * difficulty;
  progress->CompletionTime = seconds;
  bool ok = SaveSystem::SavePuzzleProgress(progress);
  if (coins >= 0) {
    SaveSystem::App().Coin = coins;
    // SaveApp stands on the left of && so that the wallet is still saved when the puzzle progress
    // failed; either failure leaves ok false.
    ok = SaveSystem::SaveApp() && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "finish-puzzle: the store in %s could not be written\n", dataDir.c_str());
    return 1;
  }
  std::printf("finish-puzzle: %s finished at %d x %d in %d s%s\n", puzzle.c_str(), difficulty, difficulty, seconds,
              coins >= 0 ? (", wallet " + std::to_string(coins) + " coins").c_str() : "");
  Services::Reset();
  return 0;
}
