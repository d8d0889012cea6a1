// The real sandbox scene at 20 x 20 on a phone (1080 x 2400), headless: a frame while nothing
// moves, a frame while a piece pulled from the tray is dragged over the board (drawn whole, and
// mended where it changed), the same in a 459 x 1020 window drawn by SDL's software renderer
// (on SDL's dummy video driver, so no display is needed), and how many frames the engine's own
// loop draws in ten idle seconds of real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "app/Sandbox.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"
#include "platform/services/Pictures.h"
#include "platform/services/Services.h"

namespace {

using namespace Tovrin::Engine;
using namespace QuirraStudios::QuirraJigsawPuzzle;
namespace fs = std::filesystem;

constexpr int kDifficulty = 20;

struct Setup {
  bool realClock = false;
  bool partialRedraw = true;
  bool window = false;  // a software window of 1020 pixels high
};

class SandboxAtTwenty {
 public:
  explicit SandboxAtTwenty(Setup setup = {}) {
    m_folder = fs::temp_directory_path() / ("quirra-sandbox-bench-" + std::to_string(std::random_device{}()));
    EngineOptions options;  // headless phone
    if (setup.realClock) options.fixedDt.reset();
    options.partialRedraw = setup.partialRedraw;
    if (setup.window) {
      setenv("SDL_VIDEODRIVER", "dummy", 0);
      options.headless = false;
      options.windowHeight = 1020;
      options.windowDrawing = Renderer::WindowDrawing::Software;
    }
    engine = std::make_unique<EngineCore>(options);
    Tovrin::Platform::Services::InstallDesktop(m_folder, QJ_DEFAULT_ASSETS_DIR, options.device);
    Random::InitState(1);
    auto pixels = Tovrin::Platform::Pictures::LoadFile(QJ_BENCH_PICTURE);
    TexturePtr picture =
        Texture::FromPixels(pixels ? std::move(*pixels) : Tovrin::PixelBuffer(1024, 1024, {90, 120, 160, 255}));
    BuildSandbox(*engine, picture, "bench", kDifficulty);
    engine->StepFrames(240);  // cut, laid out, the tray filled and settled
  }
  ~SandboxAtTwenty() {
    engine.reset();
    Tovrin::Platform::Services::Reset();
    fs::remove_all(m_folder);
  }
  // The first tray slot's centre, where a finger pulls a piece up from.
  Vec2 FirstTrayPiece() const {
    Node* content = engine->Root().Find("Sandbox/Gameplace/Tray/Viewport/Content");
    if (content && content->ChildCount() > 0) return content->Child(0).Position();
    return {150, 800};
  }

  std::unique_ptr<EngineCore> engine;

 private:
  fs::path m_folder;
};

void BM_SandboxFrameIdle(benchmark::State& state) {
  SandboxAtTwenty sandbox;
  const uint64_t drawnBefore = sandbox.engine->FramesDrawn();
  for (auto _ : state) sandbox.engine->Step(1.0f / 60);
  state.counters["drawn"] = static_cast<double>(sandbox.engine->FramesDrawn() - drawnBefore);
}
BENCHMARK(BM_SandboxFrameIdle)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SandboxFrameDragging(benchmark::State& state, Setup setup) {
  SandboxAtTwenty sandbox(setup);
  EngineCore& engine = *sandbox.engine;
  Input& input = engine.GetInput();
  // Pull a piece up out of the tray and onto the board.
  Vec2 at = sandbox.FirstTrayPiece();
  input.InjectDown(0, at);
  engine.Step(1.0f / 60);
  for (int i = 0; i < 20; ++i) {
    at.y += 40;
    input.InjectMove(0, at);
    engine.Step(1.0f / 60);
  }
  engine.StepFrames(20);  // grown to board size
  const Vec2 centre = at;
  const uint64_t drawnBefore = engine.FramesDrawn();
  int frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++ % 120) / 120 * 6.2832f;
    input.InjectMove(0, centre + Vec2{std::sin(t) * 200.3f, std::cos(t) * 150.7f});
    engine.Step(1.0f / 60);
  }
  state.counters["drawn"] = static_cast<double>(engine.FramesDrawn() - drawnBefore);
  input.InjectUp(0, centre);
  engine.StepFrames(30);
}
BENCHMARK_CAPTURE(BM_SandboxFrameDragging, Whole, Setup{.partialRedraw = false})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SandboxFrameDragging, Mended, Setup{})->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SandboxFrameDragging, SoftwareWindowWhole, Setup{.partialRedraw = false, .window = true})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SandboxFrameDragging, SoftwareWindowMended, Setup{.window = true})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The engine's loop on the real clock for ten seconds with nothing to do.
void BM_SandboxFramesDrawnInTenIdleSeconds(benchmark::State& state) {
  SandboxAtTwenty sandbox(Setup{.realClock = true});
  EngineCore& engine = *sandbox.engine;
  for (auto _ : state) {
    const uint64_t runBefore = engine.FramesRun(), drawnBefore = engine.FramesDrawn();
    RoutineRunner timer;
    auto stop = [&]() -> Routine {
      co_await RealSeconds(10);
      engine.RequestQuit();
    };
    timer.Start(stop());
    engine.Run(-1);
    state.counters["frames_run"] = static_cast<double>(engine.FramesRun() - runBefore);
    state.counters["frames_drawn"] = static_cast<double>(engine.FramesDrawn() - drawnBefore);
  }
}
BENCHMARK(BM_SandboxFramesDrawnInTenIdleSeconds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
