/*
 * Checks two scene helpers: emptying a node of its children, and singletons that are found in the
 * scene or made on demand. Destruction takes effect in two steps, so the tests look once right
 * after the call and again after a frame. The singleton tests also capture the log, since the
 * messages are part of what is checked.
 */
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "shell/Singleton.h"
#include "shell/TransformExtensions.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/LogCapture.h"

using Tovrin::Engine::Component;
using Tovrin::Engine::Node;
using Tovrin::Engine::WeakRef;
using Tovrin::Utils::Patterns::Singleton;
using Tovrin::Utils::TransformExtensions::DestroyChildren;

using Tovrin::Testing::LogCapture;

namespace {

using SceneUtilitiesTest = EngineTest;

// Reports through a flag owned by the test, which can still be read after the component is gone.
struct Woken : Component {
  bool* awoken;
  explicit Woken(bool* a) : awoken(a) {}
  void Awake() override { *awoken = true; }
};

TEST_F(SceneUtilitiesTest, DestroyChildrenEmptiesTheParentAtOnceAndFreesThemAfterTheFrame) {
  Node& parent = Root().AddChild("Tray");
  WeakRef<Node> a = &parent.AddChild("A");
  WeakRef<Node> b = &parent.AddChild("B");
  DestroyChildren(parent);
  EXPECT_EQ(parent.ChildCount(), 0u);
  EXPECT_TRUE(a && b);  // still alive until the end of the frame
  Frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);

  DestroyChildren(parent);  // no children: nothing happens
  EXPECT_EQ(parent.ChildCount(), 0u);
}

// Row is held back only by its inactive parent, so taking it out of that parent must not be what
// wakes it.
TEST_F(SceneUtilitiesTest, DestroyChildrenNeverWakesChildrenOfAnInactiveParent) {
  Node& parent = Root().AddChild("Hidden");
  parent.SetActive(false);
  bool awoken = false;
  parent.AddChild("Row").AddComponent<Woken>(&awoken);
  DestroyChildren(parent);
  Frames(1);
  EXPECT_FALSE(awoken);
}

// Two types give two separate Singleton instantiations, so neither test meets the other's
// instance.
struct AudioLike : Singleton<AudioLike> {};
struct PlacedLike : Singleton<PlacedLike> {};

TEST_F(SceneUtilitiesTest, SingletonMakesANamedObjectWhenNoneExists) {
  LogCapture log;
  AudioLike* instance = AudioLike::Instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(AudioLike::Instance(), instance);
  const std::string name = instance->node().Name();
  // rfind with position 0 tests whether the name starts with the prefix.
  EXPECT_EQ(name.rfind("(singleton)", 0), 0u);
  EXPECT_NE(name.find("AudioLike"), std::string::npos);
  // Instance() was called twice, but only the call that made the object logs.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].text.rfind("[Singleton] An instance of ", 0), 0u);
}

TEST_F(SceneUtilitiesTest, SingletonAdoptsAnInactiveSceneObjectAndIsGoneAfterItIsDestroyed) {
  Node& holder = Root().AddChild("Placed");
  holder.SetActive(false);
  auto& placed = holder.AddComponent<PlacedLike>();
  LogCapture log;
  EXPECT_EQ(PlacedLike::Instance(), &placed);
  EXPECT_EQ(holder.Name().rfind("(singleton)", 0), 0u);
  // The message already carries the new name, so the renaming comes before the logging.
  EXPECT_EQ(log.lines.at(0).text, "[Singleton] Using instance already created: " + holder.Name());

  holder.SetActive(true);  // wakes it, so that its destruction runs
  holder.Destroy();
  Frames(1);
  // Once its object has been destroyed, the singleton returns null with a warning and doesn't make
  // a replacement.
  EXPECT_EQ(PlacedLike::Instance(), nullptr);
  EXPECT_EQ(log.lines.back().level, Tovrin::Log::Level::Warning);
}

}  // namespace
