#pragma once
// A headless engine on a manual clock (1080 x 2400 device pixels = layout units), a device
// service in a temporary folder, and helpers to place nodes and move a finger.
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace Tovrin::Testing {

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Services::InstallDevice(std::make_unique<Platform::DeviceInfo>(DeviceProfile::Phone(), temp / "device-id"));
    Engine::EngineOptions o;
    o.drawEveryFrame = false;
    o.device = Device();
    engine = std::make_unique<Engine::EngineCore>(o);
  }
  virtual DeviceProfile Device() const { return DeviceProfile::Phone(); }
  void TearDown() override {
    engine.reset();
    Platform::Services::Reset();
  }

  Engine::Input& Input() { return engine->GetInput(); }
  void Frames(int n, float dt = 1.0f / 60) { engine->StepFrames(n, dt); }

  // A node under `parent` whose rectangle is [bottomLeft, bottomLeft + size] in the parent's space.
  static Engine::Node& Place(Engine::Node& parent, const std::string& name, Engine::Vec2 bottomLeft, Engine::Vec2 size) {
    Engine::Node& n = parent.AddChild(name);
    n.SetAnchors({0, 0}, {0, 0});
    n.SetPivot({0, 0});
    n.SetAnchoredPosition(bottomLeft);
    n.SetSizeDelta(size);
    return n;
  }
  Engine::Node& Panel(const std::string& name, Engine::Vec2 bottomLeft, Engine::Vec2 size) {
    Engine::Node& n = Place(engine->Root(), name, bottomLeft, size);
    n.AddComponent<Engine::Image>();
    return n;
  }

  void Tap(Engine::Vec2 at) {
    Input().InjectDown(0, at);
    Frames(1);
    Input().InjectUp(0, at);
    Frames(1);
  }
  // Finger down at `from`, `steps` moves one frame apart to `to`, then up at `to`.
  void Drag(Engine::Vec2 from, Engine::Vec2 to, int steps, bool release = true) {
    Input().InjectDown(0, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Input().InjectMove(0, Engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
      Frames(1);
    }
    if (release) {
      Input().InjectUp(0, to);
      Frames(1);
    }
  }

  TempFolder temp;
  std::unique_ptr<Engine::EngineCore> engine;
};

}  // namespace Tovrin::Testing
