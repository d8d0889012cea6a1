// A frame is drawn only when it can differ from the one shown; the loop may sleep otherwise,
// but never past a routine's wake-up.
#include "EngineFixture.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenShortcuts.h"

#include <cmath>

using namespace Tovrin::Engine;

namespace {

class DrawOnChangeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineOptions o = Options(200, 200);
    o.drawEveryFrame = true;
    o.idleCheckSeconds = 10;  // long, so the sleeps below are the routines' own
    engine = std::make_unique<EngineCore>(o);
    Node& n = Root().AddChild("Box");
    n.SetSizeDelta({50, 50});
    image = &n.AddComponent<Image>();
    picture = Texture::Create(4, 4, {255, 255, 255, 255});
    image->SetTexture(picture);
    Frames(2);  // drawn, then settled
  }
  // Frames drawn while stepping n frames.
  uint64_t Drawn(int n) {
    const uint64_t before = engine->FramesDrawn();
    Frames(n);
    return engine->FramesDrawn() - before;
  }
  Image* image = nullptr;
  TexturePtr picture;
};

TEST_F(DrawOnChangeTest, OnlyFramesThatDifferAreDrawn) {
  EXPECT_EQ(Drawn(30), 0u) << "nothing changed";
  EXPECT_TRUE(engine->Idle());

  // Each kind of change draws exactly one frame: colour, place, the picture's pixels, a new
  // object, a hidden one, and a redraw asked for.
  image->color = Color{1, 0, 0, 1};
  EXPECT_EQ(Drawn(5), 1u) << "colour";
  image->node().SetAnchoredPosition({10, 0});
  EXPECT_EQ(Drawn(5), 1u) << "position";
  picture->EditPixels()->At(0, 0) = {0, 0, 255, 255};
  picture->Apply();
  EXPECT_EQ(Drawn(5), 1u) << "pixels";
  Root().AddChild("Second").AddComponent<Image>();
  EXPECT_EQ(Drawn(5), 1u) << "new object";
  image->node().SetActive(false);
  EXPECT_EQ(Drawn(5), 1u) << "hidden";
  engine->RequestRedraw();
  EXPECT_EQ(Drawn(5), 1u) << "asked for";
}

TEST_F(DrawOnChangeTest, MotionDrawsEveryFrameAndScreenshotsAreAlwaysCurrent) {
  Tweens::Fade(*image, 0.0f, 0.5f);
  Frames(1);  // the first update only starts it
  EXPECT_EQ(Drawn(10), 10u);
  EXPECT_FALSE(engine->Idle());
  Frames(30);
  EXPECT_EQ(Drawn(10), 0u);
  EXPECT_TRUE(engine->Idle());

  // A change not yet stepped is in the screenshot all the same.
  image->color = Color{0, 1, 0, 1};
  auto frame = engine->Screenshot();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->At(100, 100), (Tovrin::Rgba32{0, 255, 0, 255}));
}

TEST_F(DrawOnChangeTest, TheLoopSleepsOnlyUntilTheNextWakeUp) {
  ASSERT_TRUE(engine->Idle());
  EXPECT_DOUBLE_EQ(engine->SecondsToSleep(), 10.0) << "the idle check, when nothing waits";

  RoutineRunner routines;
  auto waiting = [&]() -> Routine { co_await RealSeconds(0.5f); };
  routines.Start(waiting());
  Frames(6);  // 0.1 s
  EXPECT_NEAR(engine->SecondsToSleep(), 0.4, 1e-3);

  // A finger down, a running tween or a routine waiting for the next frame: no sleep.
  engine->GetInput().InjectDown(0, {10, 10});
  Frames(1);
  EXPECT_EQ(engine->SecondsToSleep(), 0);
  engine->GetInput().InjectUp(0, {10, 10});
  Frames(2);
  EXPECT_GT(engine->SecondsToSleep(), 0);
  Tweens::DelayedCall(1.0f, [] {});
  EXPECT_EQ(engine->SecondsToSleep(), 0);
  engine->Tweens().KillAll();
  bool stop = false;
  auto polling = [&]() -> Routine { co_await Until([&] { return stop; }); };
  routines.Start(polling());
  EXPECT_EQ(engine->SecondsToSleep(), 0);
  stop = true;
  Frames(1);
  EXPECT_GT(engine->SecondsToSleep(), 0);
}

TEST_F(DrawOnChangeTest, ADelayedCallLetsTheLoopSleepUntilItsCallAndAMovingTweenDoesNot) {
  bool called = false;
  Tweens::DelayedCall(1.0f, [&] { called = true; });
  EXPECT_EQ(engine->SecondsToSleep(), 0) << "its first frame only starts it";
  Frames(1);
  Frames(6);  // 0.1 s
  EXPECT_TRUE(engine->Idle());
  EXPECT_NEAR(engine->SecondsToSleep(), 0.9, 0.02);
  Time::SetTimeScale(0.5f);
  EXPECT_NEAR(engine->SecondsToSleep(), 1.8, 0.04) << "game time at half speed";
  Time::SetTimeScale(1);
  Frames(56);
  EXPECT_TRUE(called) << "on time";

  Tweens::Fade(*image, 0.0f, 0.5f);
  Frames(2);
  EXPECT_EQ(engine->SecondsToSleep(), 0) << "a fade changes the frame every frame";
}

}  // namespace
