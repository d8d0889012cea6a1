// One 1024 x 1024 catalogue picture through the picture store, against decoding its JPEG:
//   PlainJpegDecode       the JPEG bytes decoded, nothing else
//   StoreColdFile         its file:// URL through the store (read and decode; never cached)
//   StoreColdRemote       the same bytes from a loopback server (download, decode, cache write)
//   StoreWarmCache        the remote URL again in a new run: read back from the encrypted cache
//   CatalogueLoad         every table and cover of the shipped catalogue, read afresh
// Store loads step a headless engine as fast as frames come until the answer, so their time is
// the work itself (reading, decrypting, decoding, uploading) with the frame waits at no cost.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "content/PuzzleManager.h"
#include "content/pictures/Texture2DCacheRequester.h"
#include "content/pictures/Texture2DDatabase.h"
#include "platform/engine/EngineCore.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"
#include "tests/platform_services/LoopbackServer.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace fs = std::filesystem;
using Tovrin::Engine::TexturePtr;

const fs::path kAssets = QJ_BENCH_ASSETS;
const std::string kPicture = "StreamingAssets/PuzzleImages/flowers/calla_lily.jpg";

std::string JpegBytes() {
  std::ifstream in(kAssets / kPicture, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A data folder of its own, a headless engine and the HTTP client stepped every frame.
class Run {
 public:
  explicit Run(const fs::path& folder) {
    Tovrin::Platform::Files::Configure(folder, kAssets);
    Tovrin::Engine::EngineOptions options;
    options.drawEveryFrame = false;
    engine_ = std::make_unique<Tovrin::Engine::EngineCore>(options);
    engine_->AddFrameHook([] { Tovrin::Platform::Services::Http().Step(); });
  }
  ~Run() {
    FinishWrites();
    Texture2DDatabase::Reset();
  }
  // Steps frames until the cache has written what it was given.
  void FinishWrites() {
    while (Texture2DCacheRequester::PendingWrites() > 0) engine_->Step(1.0f / 60);
  }
  // Loads the URL and steps frames until the answer.
  void Load(const std::string& url, TexturePtr& picture) {
    bool answered = false;
    Texture2DDatabase::Load(url, 0, [&](const std::string&, std::int32_t, TexturePtr t) {
      picture = std::move(t);
      answered = true;
    });
    // Frames as fast as they come, each as long as it really took (the download time-out is
    // counted on the engine's clock).
    auto last = std::chrono::steady_clock::now();
    const auto deadline = last + std::chrono::seconds(20);
    while (!answered && last < deadline) {
      const auto now = std::chrono::steady_clock::now();
      engine_->Step(std::chrono::duration<float>(now - last).count());
      last = now;
    }
  }
  void Forget(const std::string& url) { Texture2DDatabase::Release(url); }
  // Times one load of the URL a round; between rounds, untimed, the picture is let go, the cache
  // ends its writes (a cache folder removed under a write in flight throws) and `between` runs.
  void TimeLoads(benchmark::State& state, const std::string& url, const std::function<void()>& between = {}) {
    for (auto _ : state) {
      TexturePtr picture;
      Load(url, picture);
      if (!picture) {
        state.SkipWithError("no picture");
        break;
      }
      state.PauseTiming();
      Forget(url);
      FinishWrites();
      if (between) between();
      state.ResumeTiming();
    }
  }

 private:
  std::unique_ptr<Tovrin::Engine::EngineCore> engine_;
};

fs::path FreshFolder() {
  const fs::path folder = fs::temp_directory_path() / ("quirra-content-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  return folder;
}

void PlainJpegDecode(benchmark::State& state) {
  const std::string bytes = JpegBytes();
  for (auto _ : state) {
    auto picture = Tovrin::Platform::Pictures::DecodeJpeg(
        {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    if (!picture) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(picture);
  }
}

void StoreColdFile(benchmark::State& state) {
  const fs::path folder = FreshFolder();
  {
    Run run(folder);
    const std::string url = Tovrin::Platform::Files::StreamingAssetsUrl() + "/" + kPicture.substr(16);
    run.TimeLoads(state, url);
  }
  fs::remove_all(folder);
}

void StoreColdRemote(benchmark::State& state) {
  const fs::path folder = FreshFolder();
  Tovrin::Testing::LoopbackServer server({{"/calla_lily.jpg", {200, JpegBytes(), "image/jpeg"}}});
  {
    Run run(folder);
    const std::string url = server.Url("/calla_lily.jpg");
    // Cold again each round: not in the cache either.
    run.TimeLoads(state, url, [] { fs::remove_all(Texture2DCacheRequester::CacheRoot()); });
  }
  fs::remove_all(folder);
}

void StoreWarmCache(benchmark::State& state) {
  const fs::path folder = FreshFolder();
  Tovrin::Testing::LoopbackServer server({{"/calla_lily.jpg", {200, JpegBytes(), "image/jpeg"}}});
  const std::string url = server.Url("/calla_lily.jpg");
  {
    Run first(folder);
    TexturePtr picture;
    first.Load(url, picture);  // downloaded and cached
  }
  {
    Run run(folder);
    run.TimeLoads(state, url);
  }
  if (server.Targets().size() != 1) state.SkipWithError("the warm loads were not served by the cache");
  fs::remove_all(folder);
}

void CatalogueLoad(benchmark::State& state) {
  Tovrin::Platform::Files::Configure(std::nullopt, kAssets);
  size_t puzzles = 0;
  for (auto _ : state) {
    PuzzleManager::Reset();
    puzzles = PuzzleManager::GetAllPuzzles().size();  // the category table, its covers and every puzzle table
  }
  state.counters["puzzles"] = static_cast<double>(puzzles);
  PuzzleManager::Reset();
}

#define QJ_MEDIAN_OF_NINE ->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)
BENCHMARK(PlainJpegDecode) QJ_MEDIAN_OF_NINE;
BENCHMARK(StoreColdFile) QJ_MEDIAN_OF_NINE;
BENCHMARK(StoreColdRemote) QJ_MEDIAN_OF_NINE;
BENCHMARK(StoreWarmCache) QJ_MEDIAN_OF_NINE;
BENCHMARK(CatalogueLoad) QJ_MEDIAN_OF_NINE;

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
