/*
 * Checks when a component's callbacks run and when destroyed nodes really go. A Recorder attached
 * to a node writes each callback into a log shared with the test, which compares it with the exact
 * order expected. Looking at the log both before and after a Frames call separates what happens
 * inside the call itself from what waits for the frame loop.
 */
#include "EngineFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Tovrin::Engine;

namespace {
using Log = std::vector<std::string>;
// Shares its log so that teardown after the test body has somewhere to write.
struct Recorder : Component {
  // log_ is declared before keep_, so it binds to *log while the pointer is still set; with the
  // two fields swapped, the move would empty log first and *log would dereference null.
  Recorder(std::shared_ptr<Log> log, std::string name) : log_(*log), keep_(std::move(log)), name_(std::move(name)) {}
  void Awake() override { log_.push_back(name_ + ".Awake"); }
  void OnEnable() override { log_.push_back(name_ + ".OnEnable"); }
  void Start() override { log_.push_back(name_ + ".Start"); }
  void Update() override { log_.push_back(name_ + ".Update"); }
  void LateUpdate() override { log_.push_back(name_ + ".LateUpdate"); }
  void OnDisable() override { log_.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { log_.push_back(name_ + ".OnDestroy"); }
  Log& log_;
  std::shared_ptr<Log> keep_;
  std::string name_;
};
}  // namespace

TEST_F(EngineTest, LifecycleRunsInOrderAcrossActivationAndDeferredDestruction) {
  auto shared = std::make_shared<Log>();
  Log& log = *shared;
  Node& node = Root().AddChild("A");
  node.AddComponent<Recorder>(shared, "a");
  // Adding to an active node runs Awake and OnEnable inside AddComponent; Start waits for the
  // first frame.
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
  Frames(1);
  EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));

  log.clear();
  node.SetActive(false);
  Frames(1);
  // No frame runs between this and the check, so OnEnable comes from SetActive itself.
  node.SetActive(true);
  EXPECT_EQ(log, (Log{"a.OnDisable", "a.OnEnable"}));  // Awake and Start only once

  log.clear();
  node.Destroy();
  EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
  Frames(1);
  // The node still gets its updates in the frame that frees it.
  EXPECT_EQ(log, (Log{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(Root().Find("A"), nullptr);
}

TEST_F(EngineTest, ComponentOnInactiveNodeWakesWhenActivatedAndIsFoundByType) {
  auto shared = std::make_shared<Log>();
  Log& log = *shared;
  Node& parent = Root().AddChild("P");
  parent.SetActive(false);
  Node& child = parent.AddChild("C");
  child.AddComponent<Recorder>(shared, "c");
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine->FindObjectOfType<Recorder>(false), nullptr);
  EXPECT_NE(engine->FindObjectOfType<Recorder>(true), nullptr);
  parent.SetActive(true);
  Frames(1);
  EXPECT_EQ(log, (Log{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(EngineTest, ComponentAddedDuringUpdateStartsNextFrame) {
  auto shared = std::make_shared<Log>();
  Log& log = *shared;
  struct Spawner : Component {
    std::shared_ptr<Log> log;
    bool done = false;
    void Update() override {
      if (done) return;
      // Without this flag the second frame would add another Recorder and log late.Awake again.
      done = true;
      node().AddComponent<Recorder>(log, "late");
    }
  };
  Node& n = Root().AddChild("S");
  n.AddComponent<Spawner>().log = shared;
  Frames(1);
  EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
  Frames(1);
  EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(EngineTest, WeakReferenceReadsNullAfterDestruction) {
  Node& n = Root().AddChild("Gone");
  WeakRef<Node> ref(&n);
  n.Destroy();
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyChildrenEmptiesAtOnceAndFreesAtFrameEnd) {
  auto shared = std::make_shared<Log>();
  Node& list = Root().AddChild("List");
  for (int i = 0; i < 3; ++i) list.AddChild("Row").AddComponent<Recorder>(shared, "row");
  Frames(1);
  // Drops the start-up entries, so that an empty log below shows DestroyChildren ran no callback
  // itself.
  shared->clear();
  list.DestroyChildren();
  EXPECT_EQ(list.ChildCount(), 0u);
  EXPECT_TRUE(shared->empty());
  Frames(1);
  EXPECT_EQ(std::count(shared->begin(), shared->end(), "row.OnDestroy"), 3);
}
