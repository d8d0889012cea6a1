/*
 * Builds an engine before each test and destroys it afterwards, with time moving only when a test
 * steps frames.
 */
#pragma once
#include "platform/engine/EngineCore.h"

#include <gtest/gtest.h>

#include <memory>

// A headless engine on a manual clock; drawing only when a test asks for pixels.
class EngineTest : public ::testing::Test {
 protected:
  static Tovrin::Engine::EngineOptions Options(int width = 1080, int height = 2400) {
    Tovrin::Engine::EngineOptions o;
    o.device.width = width;
    o.device.height = height;
    o.drawEveryFrame = false;
    return o;
  }
  // A fixture that overrides this must create the engine itself, since Root and Frames use the
  // pointer unchecked.
  void SetUp() override { engine = std::make_unique<Tovrin::Engine::EngineCore>(Options()); }
  void TearDown() override { engine.reset(); }
  Tovrin::Engine::Node& Root() { return engine->Root(); }
  void Frames(int n, float dt = 1.0f / 60) { engine->StepFrames(n, dt); }
  std::unique_ptr<Tovrin::Engine::EngineCore> engine;
};

// Each axis is checked separately, so a failure shows which one is off.
inline void ExpectNear(Tovrin::Engine::Vec2 actual, Tovrin::Engine::Vec2 expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
