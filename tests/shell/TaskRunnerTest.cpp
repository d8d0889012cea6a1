/*
 * Checks how work is run on other threads and its results brought back to the main thread, how
 * routines are run by a shared runner, and how failed futures get logged. Completions arrive only
 * while the engine steps, so tests start some work, step frames until a condition holds, and then
 * check thread, frame number or log. Value work and action work treat an exception differently,
 * and each has its own test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/engine/Time.h"
#include "shell/SimpleTaskExecutor.h"
#include "shell/TaskLogExceptionIfFaulted.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/LogCapture.h"

using Tovrin::Engine::Component;
using Tovrin::Engine::NextFrame;
using Tovrin::Engine::Routine;
using Tovrin::Engine::Time;
using Tovrin::Utils::Tasks::SimpleTaskExecutor;
using Tovrin::Utils::Tasks::TaskLogExceptionIfFaulted;

using Tovrin::Testing::LogCapture;

namespace {

class TaskRunnerTest : public EngineTest {
 protected:
  // Frames on the manual clock pass in no time; give the worker threads real time too.
  bool Frames(const std::function<bool()>& condition) {
    // The sleep gives the workers at least a millisecond for each check that fails. This method
    // hides the base fixture's Frames(int), so tests here that want a fixed number of frames call
    // engine->StepFrames.
    return engine->StepUntil(
        [&] {
          if (condition()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return false;
        },
        5000);
  }
};

TEST_F(TaskRunnerTest, InstanceIsFoundOrMadeOnceAndCached) {
  SimpleTaskExecutor& first = SimpleTaskExecutor::Instance();
  EXPECT_EQ(first.node().Name(), "SimpleTaskExecutor");
  EXPECT_EQ(&SimpleTaskExecutor::Instance(), &first);
  EXPECT_EQ(engine->FindObjectsOfType<SimpleTaskExecutor>().size(), 1u);
}

// The runner is placed before the first Instance() call, since a runner found or made earlier
// would have been cached.
TEST_F(TaskRunnerTest, AnExistingRunnerInTheSceneIsUsed) {
  auto& placed = Root().AddChild("Services").AddComponent<SimpleTaskExecutor>();
  EXPECT_EQ(&SimpleTaskExecutor::Instance(), &placed);
}

TEST_F(TaskRunnerTest, ValueWorkRunsOffTheMainThreadAndCompletesOnItAFrameLaterAtTheEarliest) {
  const std::thread::id mainThread = std::this_thread::get_id();
  // Atomic because the worker writes it. The other results are plain variables, as the completion
  // that sets them runs on the main thread.
  std::atomic<bool> ranOnWorker = false;
  std::optional<int> result;
  std::thread::id completedOn;
  const uint64_t startFrame = Time::FrameCount();
  uint64_t completedFrame = 0;
  SimpleTaskExecutor::RunTask(
      [&] {
        ranOnWorker = std::this_thread::get_id() != mainThread;
        return 42;
      },
      [&](int value) {
        result = value;
        completedOn = std::this_thread::get_id();
        completedFrame = Time::FrameCount();
      });
  // Holds even if the worker has already finished, because the completion waits for a later frame.
  EXPECT_FALSE(result.has_value());  // never within the call
  ASSERT_TRUE(Frames([&] { return result.has_value(); }));
  EXPECT_EQ(*result, 42);
  EXPECT_TRUE(ranOnWorker);
  EXPECT_EQ(completedOn, mainThread);
  EXPECT_GE(completedFrame, startFrame + 1);
}

TEST_F(TaskRunnerTest, FailingValueWorkNeverCompletesAndIsLogged) {
  LogCapture log;
  bool completed = false;
  std::atomic<bool> ran = false;
  SimpleTaskExecutor::RunTask(
      [&]() -> int {
        ran = true;
        throw std::runtime_error("download broke");
      },
      [&](int) { completed = true; });
  // Searches all the lines, so other messages in the log do no harm.
  const auto logged = [&] {
    for (const auto& line : log.lines)
      if (line.text.find("download broke") != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(Frames(logged));
  // The log line may come first, so a few more frames give a wrongly queued completion the chance
  // to show itself.
  engine->StepFrames(5);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(completed);
}

// What the work holds (a picture, a record) is let go of on the main thread, never on the
// worker: the last holder may well be the work itself.
TEST_F(TaskRunnerTest, WhatTheWorkHoldsIsReleasedOnTheMainThread) {
  // Notes the thread on which its last holder let go of it.
  struct Held {
    explicit Held(std::thread::id* r) : releasedOn(r) {}
    ~Held() { *releasedOn = std::this_thread::get_id(); }
    std::thread::id* releasedOn;
  };
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id valueHeldReleasedOn, actionHeldReleasedOn;
  int completions = 0;
  {
    // The inner block drops the test's own pointers, leaving the copies inside the work as the
    // last holders. Otherwise the release would happen here on the main thread and prove nothing.
    auto valueHeld = std::make_shared<Held>(&valueHeldReleasedOn);
    auto actionHeld = std::make_shared<Held>(&actionHeldReleasedOn);
    SimpleTaskExecutor::RunTask([valueHeld] { return 1; }, [&](int) { ++completions; });
    SimpleTaskExecutor::RunTask([actionHeld] {}, [&] { ++completions; });
  }
  ASSERT_TRUE(Frames([&] { return completions == 2; }));
  // The completion may run before the work itself is let go of, so two more frames pass before the
  // check.
  engine->StepFrames(2);
  EXPECT_EQ(valueHeldReleasedOn, mainThread);
  EXPECT_EQ(actionHeldReleasedOn, mainThread);
}

// Unlike value work, an action has no result that could be missing, so its completion runs even
// after an exception. Both completions are needed to reach 2.
TEST_F(TaskRunnerTest, ActionWorkCompletesWhateverItsOutcome) {
  int completions = 0;
  SimpleTaskExecutor::RunTask([] {}, [&] { ++completions; });
  SimpleTaskExecutor::RunTask([] { throw std::runtime_error("ignored"); }, [&] { ++completions; });
  EXPECT_TRUE(Frames([&] { return completions == 2; }));
}

// A screen that starts a long routine through the runner and then goes away.
struct Screen : Component {
  int* steps;
  explicit Screen(int* s) : steps(s) {}
  void Begin() {
    // The pointer is passed as a parameter and not captured: parameters are copied into the
    // routine's own frame, while captures would live in this temporary lambda, which is gone by
    // the time the routine resumes.
    SimpleTaskExecutor::RunCoroutine([](int* steps) -> Routine {
      for (int i = 0; i < 5; ++i) {
        co_await NextFrame();
        ++*steps;
      }
    }(steps));
  }
};

// The screen is destroyed before any frame has passed, yet all five steps are counted. The counter
// belongs to the test, so the routine touches nothing of the screen.
TEST_F(TaskRunnerTest, RoutinesOutliveTheObjectThatStartedThem) {
  int steps = 0;
  auto& screen = Root().AddChild("Screen").AddComponent<Screen>(&steps);
  screen.Begin();
  screen.node().Destroy();
  engine->StepFrames(10);
  EXPECT_EQ(steps, 5);
}

TEST_F(TaskRunnerTest, FaultedTasksAreLoggedOnceTheyEndAndOthersAreNot) {
  LogCapture log;
  std::promise<int> failing, succeeding;
  TaskLogExceptionIfFaulted::LogExceptionIfFaulted(failing.get_future().share());
  TaskLogExceptionIfFaulted::LogExceptionIfFaulted(succeeding.get_future().share());
  engine->StepFrames(2);
  // Both futures are still pending here, and waiting for them logs nothing.
  EXPECT_TRUE(log.lines.empty());
  succeeding.set_value(1);
  failing.set_exception(std::make_exception_ptr(std::runtime_error("write denied")));
  engine->StepFrames(2);
  // Exactly one line: the failed task is reported as an error and the successful one stays silent.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, Tovrin::Log::Level::Error);
  EXPECT_NE(log.lines[0].text.find("write denied"), std::string::npos);
}

}  // namespace
