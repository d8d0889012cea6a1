// The discover list over a synthetic catalogue of 10,000 puzzles (10 categories of 1,000, their
// pictures the real catalogue's): the time from building the menus to the first frame
// with tiles, the first screen's pictures, then flings down the list (a quick 1,200-pixel
// flick, then frames until it stops; three from the top, three near the end): frame times
// and the rows alive. The phone profile unless another is named; headless;
// once with nothing drawn (the game's own work) and once with every frame drawn by the
// software renderer. The game clock advances 1/60 s a frame; times are wall clock.
//   quirra_discover_list_bench [runs [device]]   (default 3 runs on the phone; each run is a fresh process)
// QJ_BENCH_DEBUG=1 prints where each fling left the list and its speed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "app/MenuScreens.h"
#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DDatabase.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/widgets/RecyclingList.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/SaveSystem.h"
#include "screens/discover/DiscoverPuzzleListDataProvider.h"
#include "screens/lists/PuzzleObject.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"

using namespace QuirraStudios::QuirraJigsawPuzzle;
using namespace Tovrin::Engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCategories = 10, kPerCategory = 1000;
constexpr int kFlings = 6;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

bool Write(const fs::path& file, const std::string& text) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

// A file of the real assets in the synthetic ones: a hard link (the asset folder lists regular
// files only, and 10,000 copies of pictures would fill the disk), a copy where links fail.
void Place(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to.parent_path(), error);
  fs::create_hard_link(from, to, error);
  if (error) fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
}

// The real assets, but with a catalogue of 10,000 puzzles whose pictures are the real ones.
bool MakeAssets(const fs::path& real, const fs::path& out) {
  std::error_code error;
  fs::create_directories(out / "GameData" / "Puzzles", error);
  for (const auto& entry : fs::recursive_directory_iterator(real)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = entry.path().lexically_relative(real).generic_string();
    if (relative.starts_with("GameData/") || relative.starts_with("ImageData/Categories/") ||
        relative.starts_with("StreamingAssets/"))
      continue;
    Place(entry.path(), out / relative);
  }

  std::vector<fs::path> pictures, covers;
  for (const auto& entry : fs::recursive_directory_iterator(real / "StreamingAssets" / "PuzzleImages"))
    if (entry.path().extension() == ".jpg") pictures.push_back(entry.path());
  for (const auto& entry : fs::directory_iterator(real / "ImageData" / "Categories")) covers.push_back(entry.path());
  std::sort(pictures.begin(), pictures.end());
  std::sort(covers.begin(), covers.end());
  if (pictures.empty() || covers.empty()) return false;

  std::string categories;
  for (int c = 0; c < kCategories; ++c) {
    const std::string category = fmt::format("c{:02}", c);
    categories += category + "\n";
    Place(covers[c % covers.size()], out / "ImageData" / "Categories" / (category + covers[0].extension().string()));
    const fs::path folder = out / "StreamingAssets" / "PuzzleImages" / category;
    std::string table;
    for (int i = 0; i < kPerCategory; ++i) {
      const int n = c * kPerCategory + i;
      const std::string id = fmt::format("p{:05}", n);
      // Sort indexes interleave the categories, as a real catalogue's do.
      table += fmt::format("{}\t{}\t{}\n", id, n % 3 == 0 ? 10 : 0, i * kCategories + c);
      Place(pictures[n % pictures.size()], folder / (id + ".jpg"));
    }
    if (!Write(out / "GameData" / "Puzzles" / (category + ".tsv"), table)) return false;
  }
  return Write(out / "GameData" / "DataCategories.tsv", categories);
}

struct Figures {
  double buildMs = 0;          // BuildMenusScene to the end of the first frame with tiles
  double firstPicturesMs = 0;  // then until the first screen's pictures have arrived
  std::vector<double> flingFrameMs;
  std::vector<double> rowsAlive;  // per fling frame
  int tilesMade = 0;               // tile objects in existence at the end (in view and pooled)
  int flingFrames = 0;
  int lastIndex = 0;  // the furthest item reached
};

Figures OneRun(const fs::path& folder, const fs::path& assets, const std::string& device, bool draw) {
  Figures figures;
  EngineOptions options;
  options.device = *Tovrin::DeviceProfile::Parse(device);
  options.drawEveryFrame = draw;
  EngineCore engine(options);
  Tovrin::Platform::Services::InstallDesktop(folder, assets, engine.Device());
  Tovrin::Platform::LocalizationSystem::Install(std::make_unique<Tovrin::Platform::LocalizationSystem>(
      Tovrin::Platform::LocalizationSystem::Options{{}, nullptr, "en"}));
  engine.AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });

  const auto start = Clock::now();
  MenuScreens menus = BuildMenusScene(engine.Root());
  RecyclingList& list = *menus.discoverList->recyclingList;
  int frames = 0;
  do {
    engine.Step(kFrame);
  } while (list.RowCount() == 0 && ++frames < 120);
  figures.buildMs = Ms(Clock::now() - start);
  if (list.totalCount() != kCategories * kPerCategory)
    Tovrin::Log::Error("bench: the list holds {} puzzles, not {}", list.totalCount(), kCategories * kPerCategory);

  const auto picturesStart = Clock::now();
  for (int i = 0; i < 3000 && Texture2DDatabase::QueuedCount() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Step(kFrame);
  }
  figures.firstPicturesMs = Ms(Clock::now() - picturesStart);

  // Flings: a finger flicks up 1,200 pixels in 6 frames across the list's middle, then lets go.
  const auto corners = list.node().WorldCorners();
  // On the first column's tiles: the gaps between the columns take no touch.
  const Vec2 centre{corners[0].x + (corners[2].x - corners[0].x) * 0.125f, (corners[0].y + corners[2].y) * 0.5f};
  auto& input = engine.GetInput();
  auto timed = [&] {
    const auto frameStart = Clock::now();
    engine.Step(kFrame);
    figures.flingFrameMs.push_back(Ms(Clock::now() - frameStart));
    figures.rowsAlive.push_back(list.RowCount());
    ++figures.flingFrames;
  };
  for (int fling = 0; fling < kFlings; ++fling) {
    if (fling == kFlings / 2) {
      // The second half near the end of the list: a jump there, as a long fling would take.
      list.StopMovement();
      list.content->SetAnchoredPosition({0, list.content->Size().y - list.node().Size().y - 30000});
      timed();
    }
    Vec2 at = centre + Vec2{0, -600};
    input.InjectDown(0, at);
    timed();
    for (int i = 0; i < 6; ++i) {
      at.y += 200;
      input.InjectMove(0, at);
      timed();
    }
    input.InjectUp(0, at);
    if (std::getenv("QJ_BENCH_DEBUG"))
      std::fprintf(stderr, "fling %d: content at %.0f, velocity %.0f\n", fling, list.content->anchoredPosition().y,
                   list.velocity().y);
    for (int i = 0; i < 600; ++i) {
      timed();
      if (std::abs(list.velocity().y) < 5) break;
    }
  }
  std::vector<PuzzleObject*> tiles;
  list.node().GetComponentsInChildren(tiles, true);
  figures.tilesMade = static_cast<int>(tiles.size());
  for (PuzzleObject* tile : tiles)
    if (tile->node().ActiveInHierarchy() && tile->Data())
      figures.lastIndex = std::max(figures.lastIndex, tile->Data()->SortIndex());
  Texture2DDatabase::Reset();
  return figures;
}

}  // namespace

int RunChild(bool draw, const fs::path& assets, const std::string& device) {
  Tovrin::Log::SetSink([](Tovrin::Log::Level level, std::string_view message) {
    if (level >= Tovrin::Log::Level::Warning) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  });
  const auto folder = fs::temp_directory_path() / ("quirra-discover-bench-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  Figures f = OneRun(folder, assets, device, draw);
  std::printf("%.3f %.3f %.4f %.4f %.4f %.1f %.1f %d %d %d\n", f.buildMs, f.firstPicturesMs, Median(f.flingFrameMs),
              Percentile(f.flingFrameMs, 0.95), *std::max_element(f.flingFrameMs.begin(), f.flingFrameMs.end()),
              Median(f.rowsAlive), *std::max_element(f.rowsAlive.begin(), f.rowsAlive.end()), f.tilesMade,
              f.flingFrames, f.lastIndex);
  SaveSystem::Reset();
  PuzzleManager::Reset();
  Tovrin::Platform::LocalizationSystem::Reset();
  Tovrin::Platform::Services::Reset();
  fs::remove_all(folder);
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 4 && std::string(argv[1]) == "--child") return RunChild(std::string(argv[2]) == "draw", argv[3], argv[4]);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string device = argc > 2 ? argv[2] : "phone";
  if (!Tovrin::DeviceProfile::Parse(device)) {
    std::fprintf(stderr, "unknown device %s (phone, tablet or WxH@DPI)\n", device.c_str());
    return 1;
  }
  const fs::path assets = fs::temp_directory_path() / ("quirra-discover-assets-" + std::to_string(getpid()));
  fs::remove_all(assets);
  if (!MakeAssets(Tovrin::Platform::Files::AssetsPath(), assets)) {
    std::fprintf(stderr, "cannot make the synthetic catalogue in %s\n", assets.c_str());
    return 1;
  }
  std::printf("discover list over %d puzzles, %s, %d flings of 1,200 px each run\n", kCategories * kPerCategory,
              device.c_str(), kFlings);
  int status = 0;
  for (bool draw : {false, true}) {
    std::printf("%s\n", draw ? "with every frame drawn by the software renderer:" : "the game's own work (nothing drawn):");
    std::vector<double> build, pictures, median, p95, maximum, rows, rowsMax;
    for (int i = 0; i < runs; ++i) {
      const std::string command =
          fmt::format("\"{}\" --child {} \"{}\" \"{}\"", argv[0], draw ? "draw" : "nodraw", assets.string(), device);
      FILE* child = popen(command.c_str(), "r");
      double b = 0, p = 0, m = 0, q = 0, x = 0, r = 0, rx = 0;
      int made = 0, frames = 0, last = 0;
      const bool ok = child && std::fscanf(child, "%lf %lf %lf %lf %lf %lf %lf %d %d %d", &b, &p, &m, &q, &x, &r, &rx,
                                           &made, &frames, &last) == 10;
      if (child) pclose(child);
      if (!ok) {
        std::fprintf(stderr, "run %d failed\n", i + 1);
        status = 1;
        break;
      }
      std::printf("  run %d: build %.1f ms, first pictures %.0f ms; %d fling frames reaching item %d: frame median "
                  "%.3f ms, p95 %.3f ms, max %.2f ms; rows alive median %.0f, max %.0f; tiles made %d\n",
                  i + 1, b, p, frames, last, m, q, x, r, rx, made);
      build.push_back(b), pictures.push_back(p), median.push_back(m), p95.push_back(q), maximum.push_back(x);
      rows.push_back(r), rowsMax.push_back(rx);
    }
    if (status) break;
    std::printf("  median of %d runs: build %.1f ms, first pictures %.0f ms; fling frame median %.3f ms, p95 %.3f ms, "
                "max %.2f ms; rows alive median %.0f, max %.0f\n",
                runs, Median(build), Median(pictures), Median(median), Median(p95), Median(maximum), Median(rows),
                Median(rowsMax));
  }
  fs::remove_all(assets);
  return status;
}
