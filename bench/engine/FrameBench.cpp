// One frame (update + draw) of a scene of 1,000 images, headless; one in ten spins.
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/TweenShortcuts.h"

#include <benchmark/benchmark.h>

using namespace Tovrin::Engine;

static void BM_FrameOf1000Images(benchmark::State& state) {
  EngineOptions o;
  o.drawEveryFrame = true;
  EngineCore engine(o);
  auto texture = Texture::Create(64, 64, {200, 120, 40, 255});
  for (int i = 0; i < 1000; ++i) {
    Node& n = engine.Root().AddChild("Image");
    n.SetAnchors({0, 0}, {0, 0});
    n.SetAnchoredPosition({static_cast<float>((i * 37) % 1000 + 40), static_cast<float>((i * 91) % 2300 + 50)});
    n.SetSizeDelta({64, 64});
    n.AddComponent<Image>().SetTexture(texture);
    if (i % 10 == 0) Tweens::Rotate(n, 360, 2.0f)->SetLoops(-1);
  }
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameOf1000Images)->Unit(benchmark::kMillisecond);

// The same scene without drawing: what the frame costs the game's logic alone.
static void BM_UpdateOf1000Images(benchmark::State& state) {
  EngineOptions o;
  o.drawEveryFrame = false;
  EngineCore engine(o);
  for (int i = 0; i < 1000; ++i) {
    Node& n = engine.Root().AddChild("Image");
    n.AddComponent<Image>();
    if (i % 10 == 0) Tweens::Rotate(n, 360, 2.0f)->SetLoops(-1);
  }
  for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_UpdateOf1000Images)->Unit(benchmark::kMillisecond);
