#pragma once
// A headless engine on a manual clock, a full-screen parent for screens and overlays, and a
// log capture.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/support/LogCapture.h"

using Tovrin::Testing::LogCapture;

inline Tovrin::Engine::EngineOptions QuietEngineOptions() {
  Tovrin::Engine::EngineOptions options;
  options.drawEveryFrame = false;
  return options;
}

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(QuietEngineOptions()), canvas(engine.Root().AddChild("Canvas")) { canvas.StretchToParent(); }
  ~EngineTest() override { Tovrin::Engine::Time::SetTimeScale(1); }

  // Steps frames of dt until `seconds` have passed. A tween made before the first frame only
  // starts in it, so its elapsed time lags the clock by that first frame.
  void Run(float seconds, float dt = 0.01f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    engine.StepFrames(frames, dt);
  }

  Tovrin::Engine::EngineCore engine;
  Tovrin::Engine::Node& canvas;
};
