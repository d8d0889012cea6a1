// Waiting for a condition: the condition written inside the co_await is kept by the routine's
// own frame, checked once a frame, and destroyed exactly once, however much it captures.
#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

#include <memory>
#include <string>
#include <vector>

using namespace Tovrin::Engine;

namespace {

struct Runner : Component {};

// The routine keeps its state in its own locals; conditions capture them by reference.
Routine WaitForDoor(std::shared_ptr<bool> open, std::vector<std::string>& log) {
  std::string name = "a door whose name is longer than any small-string buffer";
  int knocks = 0;
  double since = Time::GameTime();
  // Four references: more than std::function keeps without allocating.
  co_await Until{[&open, &name, &knocks, &since] { return *open && !name.empty() && ++knocks > 0 && since >= 0; }};
  log.push_back("open@" + std::to_string(Time::FrameCount()) + " after " + std::to_string(knocks) + " checks");
  co_await Until([&] { return open.use_count() == 2; });
  log.push_back("shared@" + std::to_string(Time::FrameCount()));
  co_await Until{[raw = open.get()] { return !*raw; }};  // a plain value is kept by value
  log.push_back("closed@" + std::to_string(Time::FrameCount()));
}

}  // namespace

TEST_F(EngineTest, AConditionIsCheckedEveryFrameAndLetGoOnce) {
  auto open = std::make_shared<bool>(false);
  std::vector<std::string> log;
  auto& owner = Root().AddChild("R").AddComponent<Runner>();
  owner.StartRoutine(WaitForDoor(open, log));
  Frames(3);
  EXPECT_TRUE(log.empty());
  *open = true;
  Frames(1);  // frame 4: checked at the start, then at frames 1, 2, 3 and 4
  ASSERT_EQ(log.size(), 2u) << "a condition that already holds does not wait";
  EXPECT_EQ(log[0], "open@4 after 1 checks");
  EXPECT_EQ(log[1], "shared@4");
  *open = false;
  Frames(1);
  EXPECT_EQ(log.back(), "closed@5");
  Frames(2);
  EXPECT_EQ(open.use_count(), 1) << "every copy the routine made is gone";
}

TEST_F(EngineTest, ARoutineStoppedWhileWaitingDropsItsConditionUncalled) {
  auto open = std::make_shared<bool>(false);
  std::vector<std::string> log;
  Node& node = Root().AddChild("R");
  node.AddComponent<Runner>().StartRoutine(WaitForDoor(open, log));
  Frames(2);
  node.Destroy();
  Frames(2);
  *open = true;
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(open.use_count(), 1);
}
