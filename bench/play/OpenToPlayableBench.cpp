// Open-to-playable: from the loading screen's start to the first frame whose board accepts a
// drag, at 20 pieces a side, on the real main scene (headless, software renderer, drawing every
// frame). The game clock advances 1/60 s a frame; the prescribed pacing (0.5 + 0.5 + 0.5 s on
// the loading screen, 1 s before the board loads, 0.7 s of reveal) is subtracted, leaving what
// the work itself costs. Frame times are wall clock, per frame, during the whole load.
//   quirra_open_to_playable_bench [runs]   (default 5; each run is a fresh process, as a cold start)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/GameScene.h"
#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "game/DifficultyManager.h"
#include "game/board/GameplaceController.h"
#include "game/loading/LoadingPuzzleView.h"
#include "game/play/GameplaceView.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "save/SaveSystem.h"
#include "shell/navigation/TopLevelTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/ViewManager.h"
#include "shell/startup/SceneLoad.h"

using namespace QuirraStudios::QuirraJigsawPuzzle;
using namespace Tovrin::Engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60;
// Adds up to 3.2 s, which main subtracts from each run: 3.4 s to playable is reported as 0.2 s
// beyond the pacing. If the game's waits change, this sum has to change with them, or the
// difference lands in the reported work.
constexpr double kPacing = 0.5 + 0.5 + 0.5 + 1.0 + 0.7;

struct Run {
  double openToPlayable = 0;  // game seconds
  // Wall-clock milliseconds of each engine step from the opening of the loading screen until the
  // board is playable, in frame order.
  std::vector<double> frameMs;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Boots the main scene on an emptied folder, gets the puzzle's picture ready, opens the loading
// screen and steps frames until the board can be played. Everything before the loading screen is
// setup and stays out of both figures in the result.
Run OneRun(const std::filesystem::path& folder, bool draw) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Only the data folder changes; the assets path is passed back as it was.
  Tovrin::Platform::Files::Configure(folder, Tovrin::Platform::Files::AssetsPath());
  SaveSystem::Reset();
  Tovrin::Platform::Services::Reset();
  // The folder was emptied above, so this store starts with no saved progress.
  Tovrin::Platform::Services::InstallKeyValue(Tovrin::Platform::KeyValueStore::Open(folder / "store.db"));
  EngineOptions options;
  options.device = *Tovrin::DeviceProfile::Parse("phone");
  options.drawEveryFrame = draw;
  EngineCore engine(options);
  engine.AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });
  auto load = LoadGameScene(engine.Root(), nullptr);
  load->allowSceneActivation = true;
  engine.StepUntil([&] { return load->IsDone(); }, 30, kFrame);
  engine.StepFrames(2, kFrame);

  const PuzzleDataPtr puzzle = PuzzleManager::FindPuzzle("painted_elephants");
  // The callback fills this slot at some later step. It holds its own share of the slot, so the
  // slot stays valid even if the wait below gives up first.
  auto picture = std::make_shared<TexturePtr>();
  Texture2DDatabase::Load(puzzle->GetStreamingAssetsTexturePath(), 0,
                          [picture](const std::string&, std::int32_t, TexturePtr p) { *picture = std::move(p); });
  // Polls up to 2000 times with a 2 ms sleep, so it waits at least 4 s before giving up. Stepping
  // by 0 lets the engine deliver the picture without advancing the game clock.
  for (int i = 0; i < 2000 && !*picture; ++i) {  // decoded on a worker thread
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    engine.Step(0);
  }

  ViewManager& views = *ViewManager::Instance();
  TransferDictionary data;
  data.SetRef(TransferKeys::DataPuzzle, puzzle);
  data.SetRef(TransferKeys::Progress, std::make_shared<ProgressSaveData>(puzzle->PuzzleId(), 20));
  data.SetRef(TransferKeys::Texture, *picture);
  data.SetInt(TransferKeys::Coin, DifficultyManager::GetBonusCoinAmount(20));
  data.SetInt(TransferKeys::Star, DifficultyManager::GetBonusStarAmount(20));
  TopLevelTransition::Open(*views.LoadingPuzzleView, &data, true);

  Run run;
  GameplaceView& play = *views.GameplaceView;
  int frames = 0;
  // All three must hold: the view is shown, its loading is over and the controller is playing. The
  // order matters, as the controller is asked only once the view is active and has finished
  // loading.
  auto playable = [&] {
    return play.node().ActiveInHierarchy() && !play.IsLoading() && play.controller->IsPlaying();
  };
  // The condition is tested before each step, so the count is the number of steps it took to
  // become playable. The cap is 1800 frames, 30 s of game time, so a board that never starts
  // cannot hang the run.
  while (!playable() && frames < 60 * 30) {
    // Only the step lies between the two clock readings; the playable test and the printing below
    // are not counted.
    const auto start = Clock::now();
    engine.Step(kFrame);
    run.frameMs.push_back(Ms(Clock::now() - start));
    // Setting the variable to any value lists the frames slower than 25 ms. They go to stderr
    // because the parent process parses stdout.
    if (std::getenv("QJ_BENCH_SLOW_FRAMES") && run.frameMs.back() > 25)
      std::fprintf(stderr, "  frame %d (%.2f s): %.1f ms%s\n", frames, frames * kFrame, run.frameMs.back(),
                   play.controller->IsPlaying() ? " (board playing)" : "");
    ++frames;
  }
  // Game time follows from the frame count alone: 204 frames are 3.4 s however long each took to
  // compute. Slow frames show up in frameMs instead.
  run.openToPlayable = frames * static_cast<double>(kFrame);
  // Drops the database's pictures while the engine, a local of this function, is still alive.
  Texture2DDatabase::Reset();
  return run;
}

// Takes a copy, so sorting leaves the caller's frame order alone. An even count gives the upper of
// the two middle values: of 1, 2, 3, 4 it returns 3. An empty list gives 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

// Each run is a process of its own (the pictures the game keeps for the run belong to one engine).
int RunChild(bool draw) {
  // Warnings and errors go to stderr, leaving stdout to the single result line. The length is
  // passed explicitly because a string_view need not end in a null character.
  Tovrin::Log::SetSink([](Tovrin::Log::Level level, std::string_view message) {
    if (level >= Tovrin::Log::Level::Warning) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  });
  // The process id keeps this run's folder apart from that of any other process running at the
  // same time.
  const auto folder = std::filesystem::temp_directory_path() / ("quirra-open-to-playable-" + std::to_string(getpid()));
  Run run = OneRun(folder, draw);
  // The parent reads this line with fscanf, so the four fields and their order must match there:
  // seconds, frame median, frame maximum, frame count.
  std::printf("%.6f %.6f %.6f %zu\n", run.openToPlayable, Median(run.frameMs),
              *std::max_element(run.frameMs.begin(), run.frameMs.end()), run.frameMs.size());
  // The save system and the services are reset before the folder that holds their store is
  // removed.
  SaveSystem::Reset();
  Tovrin::Platform::Services::Reset();
  std::filesystem::remove_all(folder);
  return 0;
}

// The program plays two parts. Started normally, it launches itself once per run and gathers the
// results; started with --child, it performs one run and prints its figures.
int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--child") return RunChild(std::string(argv[2]) == "draw");
  // Text that is not a number reads as 0 and is raised to 1, so the statistics below always have
  // at least one run.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  for (bool draw : {false, true}) {
    std::printf("%s\n", draw ? "with every frame drawn by the software renderer (1080x2400):"
                               : "the game's own work per frame (nothing drawn):");
    std::vector<double> beyond, medians, maxima;
    for (int i = 0; i < runs; ++i) {
      // The command goes through a shell, so the quotes keep a program path with spaces in one
      // piece.
      const std::string command = std::string("\"") + argv[0] + "\" --child " + (draw ? "draw" : "nodraw");
      FILE* child = popen(command.c_str(), "r");
      double seconds = 0, median = 0, maximum = 0;
      size_t frames = 0;
      // The read waits until the child prints its line or ends. Anything but four parsed fields,
      // as after a crash before printing, counts as a failed run and ends the whole benchmark with
      // status 1.
      const bool ok = child && std::fscanf(child, "%lf %lf %lf %zu", &seconds, &median, &maximum, &frames) == 4;
      if (child) pclose(child);
      if (!ok) {
        std::fprintf(stderr, "run %d failed\n", i + 1);
        return 1;
      }
      beyond.push_back(seconds - kPacing);
      medians.push_back(median);
      maxima.push_back(maximum);
      std::printf("  run %d: open-to-playable %.3f s (%.3f s beyond the pacing), %zu frames, frame median %.2f ms, max %.2f ms\n",
                  i + 1, seconds, seconds - kPacing, frames, median, maximum);
    }
    // The frame figures are medians over the runs of each run's own median and maximum, so one
    // disturbed run shifts them little; the worst single frame is given separately.
    std::printf("  median of %d runs: %.3f s beyond the %.1f s pacing; frame time median %.2f ms, max %.2f ms (worst run %.2f ms)\n",
                runs, Median(beyond), kPacing, Median(medians), Median(maxima),
                *std::max_element(maxima.begin(), maxima.end()));
  }
  return 0;
}
