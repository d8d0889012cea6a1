/*
 * Checks tweens, sequences and routines by stepping a set number of frames and reading values or
 * logs between the steps. Tweens write through setters or straight to nodes, while routines log
 * the frame number at which each wait ends. A time scale of 0 tells game time from real time, and
 * the tests that set it put it back to 1.
 */
#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenShortcuts.h"

#include <string>
#include <vector>

using namespace Tovrin::Engine;

namespace {
// A tenth of a second a frame, so frame counts read as tenths: five frames are 0.5 s.
constexpr float kDt = 0.1f;
}

TEST_F(EngineTest, SequencePlacesItemsOnOneTimeline) {
  float a = 0, b = 0;
  std::vector<std::string> calls;
  auto seq = Tweens::MakeSequence();
  seq->Append(Tweens::To<float>([&] { return a; }, [&](float v) { a = v; }, 10, 1.0f)->SetEase(Ease::Linear));
  // Join starts b together with a, and being shorter it adds nothing to the length: 1.0 s of a
  // plus the 0.5 s interval gives 1.5 s.
  seq->Join(Tweens::To<float>([&] { return b; }, [&](float v) { b = v; }, 4, 0.5f)->SetEase(Ease::Linear));
  seq->AppendInterval(0.5f);
  seq->AppendCallback([&] { calls.push_back("end"); });
  seq->OnComplete([&] { calls.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);

  Frames(1, kDt);  // the first update only starts it
  Frames(5, kDt);  // 0.5 s in
  EXPECT_NEAR(a, 5, 1e-3);
  EXPECT_NEAR(b, 4, 1e-3);
  Frames(5, kDt);
  EXPECT_NEAR(a, 10, 1e-3);
  EXPECT_TRUE(calls.empty());
  // Runs to 1.6 s, a frame past the end, so rounding in the summed steps cannot leave it short.
  Frames(6, kDt);
  EXPECT_EQ(calls, (std::vector<std::string>{"end", "complete"}));
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(EngineTest, KillWithoutCompletionAndCompleteAtOnce) {
  Node& n = Root().AddChild("N");
  int completed = 0;
  auto move = Tweens::AnchorPos(n, {100, 0}, 1.0f)->SetEase(Ease::Linear);
  move->OnComplete([&] { ++completed; });
  Frames(6, kDt);
  EXPECT_EQ(Tweens::Kill(&n, false), 1);
  float stoppedAt = n.anchoredPosition().x;
  EXPECT_GT(stoppedAt, 0);
  EXPECT_LT(stoppedAt, 100);
  // Two seconds, longer than the move had left, so a tween still running would show.
  Frames(20, kDt);
  EXPECT_FLOAT_EQ(n.anchoredPosition().x, stoppedAt);
  EXPECT_EQ(completed, 0);

  auto scale = Tweens::Scale(n, 3.0f, 2.0f);
  scale->OnComplete([&] { ++completed; });
  scale->Complete();
  ExpectNear(n.localScale(), {3, 3});
  EXPECT_EQ(completed, 1);

  // A tween whose target is freed ends quietly.
  Node& doomed = Root().AddChild("Doomed");
  auto fade = Tweens::AnchorPos(doomed, {5, 5}, 1.0f);
  doomed.Destroy();
  // Well short of the tween's 1 s, so it cannot have ended by running its course.
  Frames(3, kDt);
  EXPECT_FALSE(fade->IsActive());
}

TEST_F(EngineTest, RealTimeTweensAndWaitsRunAtTimeScaleZero) {
  float game = 0, real = 0;
  Tweens::To<float>([&] { return game; }, [&](float v) { game = v; }, 1, 0.5f);
  Tweens::To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f)->SetUpdate(true);
  bool delayed = false;
  Tweens::DelayedCall(0.3f, [&] { delayed = true; }, true);
  Time::SetTimeScale(0);
  Frames(10, kDt);
  EXPECT_FLOAT_EQ(game, 0);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_TRUE(delayed);
  Time::SetTimeScale(1);
}

TEST_F(EngineTest, RoutinesWaitFramesGameTimeRealTimeAndConditions) {
  std::vector<std::string> log;
  bool open = false;
  struct Runner : Component {};
  Node& n = Root().AddChild("R");
  auto& owner = n.AddComponent<Runner>();
  // A coroutine lambda reaches its captures through the closure object, so child and body are
  // named locals that outlive the frames they run in; a temporary closure would leave the captures
  // dangling.
  auto child = [&]() -> Routine {
    co_await NextFrame{};
    log.push_back("child@" + std::to_string(Time::FrameCount()));
  };
  auto body = [&]() -> Routine {
    log.push_back("start@" + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    log.push_back("frame@" + std::to_string(Time::FrameCount()));
    co_await Seconds{0.5f};  // game time, paused below
    log.push_back("game@" + std::to_string(Time::FrameCount()));
    co_await RealSeconds{0.2f};
    log.push_back("real@" + std::to_string(Time::FrameCount()));
    co_await Until{[&] { return open; }};
    log.push_back("until@" + std::to_string(Time::FrameCount()));
    co_await child();
    log.push_back("after-child@" + std::to_string(Time::FrameCount()));
  };
  owner.StartRoutine(body());
  EXPECT_EQ(log, (std::vector<std::string>{"start@0"}));
  Frames(1, kDt);  // frame 1
  Time::SetTimeScale(0);
  Frames(5, kDt);
  EXPECT_EQ(log.back(), "frame@1") << "game-time wait holds while the time scale is 0";
  Time::SetTimeScale(1);
  Frames(5, kDt);  // game time passes 0.5 s at frame 11
  EXPECT_EQ(log.back(), "game@11");
  Frames(2, kDt);
  EXPECT_EQ(log.back(), "real@13");
  Frames(3, kDt);
  open = true;
  Frames(1, kDt);
  EXPECT_EQ(log.back(), "until@17");
  // The child began in frame 17 and resumes in 18, and the routine awaiting it goes on within that
  // same frame.
  Frames(1, kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"start@0", "frame@1", "game@11", "real@13", "until@17", "child@18",
                                            "after-child@18"}));
}

TEST_F(EngineTest, RoutinesStopWhenTheirComponentIsDisabled) {
  int ticks = 0;
  struct Runner : Component {};
  Node& n = Root().AddChild("R");
  auto& owner = n.AddComponent<Runner>();
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  owner.StartRoutine(loop());
  Frames(3);
  // One tick as StartRoutine runs up to the first wait, then one for each of the three frames.
  EXPECT_EQ(ticks, 4);
  n.SetActive(false);
  Frames(3);
  EXPECT_EQ(ticks, 4);
  // The process-wide runner outlives any screen.
  int global = 0;
  auto once = [&]() -> Routine {
    co_await Seconds{0.05f};
    ++global;
  };
  // Started on the engine's own runner, since the owner's node is inactive by now.
  engine->GlobalRoutines().Start(once());
  Frames(5);
  EXPECT_EQ(global, 1);
}
