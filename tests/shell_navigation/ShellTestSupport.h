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

class LogCapture {
 public:
  LogCapture() {
    previous_ = Tovrin::Log::SetSink([this](Tovrin::Log::Level level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { Tovrin::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Has(Tovrin::Log::Level level, const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level && l.text == text; });
  }

  struct Line {
    Tovrin::Log::Level level;
    std::string text;
  };
  std::vector<Line> lines;

 private:
  Tovrin::Log::Sink previous_;
};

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
