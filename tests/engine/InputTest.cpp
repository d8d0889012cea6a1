/*
 * Drives the engine with fake fingers and with text scripts, then checks the touch phases, the
 * handler calls and the pictures that follow. Injected events wait in the input until frames are
 * stepped, so a test injects first, steps enough frames and only then looks. Scripts are parsed
 * whole, then run by calling RunFrame before each engine step until they finish, fail or reach the
 * test's frame limit. The screen is the fixture's default 1080 x 2400.
 */
#include "EngineFixture.h"
#include "app/TestScene.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Node.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace Tovrin::Engine;

TEST_F(EngineTest, InjectedTouchesGoThroughTheirPhases) {
  Input& input = engine->GetInput();
  input.InjectDown(0, {10, 10});
  input.InjectMove(0, {30, 10});  // waits: a finger changes phase once a frame
  input.InjectDown(1, {500, 500});
  Frames(1);
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
  // The held move is delivered now: x goes from 10 to 30, a delta of 20. Finger 1 has nothing
  // queued and so becomes Stationary.
  Frames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  ExpectNear(input.GetTouch(0).deltaPosition, {20, 0});
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Stationary);
  // The limit shows in the count at once, without a frame, and lifting it lets finger 0 still end
  // normally.
  input.multiTouchEnabled = false;
  EXPECT_EQ(input.TouchCount(), 1);
  input.multiTouchEnabled = true;
  input.InjectUp(0, {30, 10});
  input.InjectUp(1, {500, 500});
  Frames(1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch stays listed for one frame so that it can be seen, and is gone in the next.
  Frames(1);
  EXPECT_EQ(input.TouchCount(), 0);
}

namespace {
// Logs each call in order, so that a whole gesture can be compared as one list. It does not listen
// for the pointer going up, so a release that is no click leaves no entry of its own.
struct Clicks : Component, IPointerDownHandler, IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData&) override { log.push_back("drag"); }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};
}  // namespace

TEST_F(EngineTest, ClickNeedsReleaseOverThePressedObjectAndDragCancelsIt) {
  Node& target = Root().AddChild("Target");
  target.SetSizeDelta({200, 200});  // centred at (540, 1200)
  target.AddComponent<Image>();
  auto& clicks = target.AddComponent<Clicks>();
  Input& input = engine->GetInput();

  input.InjectDown(0, {540, 1200});
  // The finger lifts 5 units away on each axis: still over the target, and too small a shift to
  // count as a drag.
  input.InjectUp(0, {545, 1205});
  Frames(3);
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"down", "click"}));

  clicks.log.clear();
  input.InjectDown(0, {540, 1200});
  // x = 600 is still inside the target, which ends at 640, so the missing click is due to the drag
  // and not to leaving the object.
  input.InjectMove(0, {600, 1200});
  input.InjectUp(0, {600, 1200});
  // One finger takes one event a frame, so down, move and up need three; the fourth is spare.
  Frames(4);
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"down", "begin", "drag", "end"}));

  clicks.log.clear();
  input.InjectDown(0, {540, 1200});
  input.InjectUp(0, {10, 10});  // released elsewhere: a drag, never a click
  Frames(3);
  // Only the absence of a click is checked, which leaves open how many drag calls come between.
  EXPECT_EQ(std::count(clicks.log.begin(), clicks.log.end(), "click"), 0);
  EXPECT_EQ(clicks.log.front(), "down");
}

TEST_F(EngineTest, EveryHandlerOnTheNodeHearsTheClick) {
  Node& target = Root().AddChild("Target");
  target.SetSizeDelta({200, 200});
  target.AddComponent<Image>();
  auto& first = target.AddComponent<Clicks>();
  auto& second = target.AddComponent<Clicks>();
  // The disabled handler sits between two enabled ones, to show that it is skipped without
  // stopping the one after it.
  second.SetEnabled(false);
  auto& third = target.AddComponent<Clicks>();
  engine->GetInput().InjectDown(0, {540, 1200});
  engine->GetInput().InjectUp(0, {540, 1200});
  Frames(3);
  EXPECT_EQ(first.log, (std::vector<std::string>{"down", "click"}));
  EXPECT_TRUE(second.log.empty());
  EXPECT_EQ(third.log, first.log);
}

TEST_F(EngineTest, InputScriptParsesAndReportsBadLines) {
  std::string error;
  auto ok = InputScript::Parse("# comment\nwait 0.5\ntap 10 20\nmove 5 5 3\ndown2 1 2\nscreenshot /tmp/a.png\n"
                               "expect-node A/B inactive\n", &error);
  ASSERT_TRUE(ok) << error;
  // Seven lines give six commands because the comment line yields none. Fingers count from zero,
  // so down2 is finger 1.
  EXPECT_EQ(ok->Commands().size(), 6u);
  EXPECT_EQ(ok->Commands()[3].finger, 1);
  // Non-finite and absurd values once ran for ever ("wait inf", a move of 1e9 steps).
  for (const char* bad : {"tap 10", "jump 1 2", "wait -1", "move 1 2 0", "expect-node A maybe", "wait inf", "wait nan",
                          "wait 1e9", "move 1 2 1e9", "move 1 2 inf", "tap 1e30 5", "down nan 5", "wheel inf 1 2",
                          "wheel 1e9 1 2", "tap 0x10 5"}) {
    EXPECT_FALSE(InputScript::Parse(std::string("wait 0\n") + bad + "\n", &error)) << bad;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
  }
}

// The game names many objects with spaces (a picker's "Difficulty 6", a tile's "red_marigold, 1"):
// a script reaches them by the whole rest of the line.
TEST_F(EngineTest, InputScriptNodePathsMayHoldSpaces) {
  std::string error;
  auto script = InputScript::Parse("tap-node Picker/Content/Difficulty 6\nexpect-node List/red_marigold, 1 inactive\n", &error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->Commands().size(), 2u);
  EXPECT_EQ(script->Commands()[0].text, "Picker/Content/Difficulty 6");
  // For expect-node the last word is the state and everything before it is the path, so the name
  // keeps its comma and its 1. A tap-node line has no state, so its closing 6 belongs to the name.
  EXPECT_EQ(script->Commands()[1].text, "List/red_marigold, 1");
  EXPECT_FALSE(script->Commands()[1].expectActive);

  Node& tile = Root().AddChild("List").AddChild("red_marigold, 1");
  auto run = [&](const std::string& text) {
    auto s = InputScript::Parse(text, &error);
    EXPECT_TRUE(s) << error;
    // The limit keeps a script that never ends from hanging the test.
    for (int i = 0; i < 5 && !s->Finished() && !s->Failed(); ++i) {
      // Running the script before the step lets that same step handle the input it injects.
      s->RunFrame(*engine);
      engine->Step(1.0f / 60);
    }
    return !s->Failed();
  };
  EXPECT_TRUE(run("expect-node List/red_marigold, 1 active\n"));
  tile.SetActive(false);
  EXPECT_TRUE(run("expect-node List/red_marigold, 1 inactive\n"));
  EXPECT_FALSE(run("tap-node List/red_marigold, 1\n"));  // inactive: the run fails
  EXPECT_FALSE(run("expect-node List/red_marigold active\n"));  // a part of the name is not the name
}

// The same tile in a hidden list and a shown one: a script means the one on screen.
TEST_F(EngineTest, InputScriptPathsNamingSeveralObjectsFindTheShownOne) {
  Node& hidden = Root().AddChild("Solved").AddChild("Content");
  hidden.AddChild("red_marigold, 1");
  // Only the parent is switched off; the tile's own flag stays on. The search must therefore look
  // at the ancestors too, and since this list was added first, taking the first match would return
  // the wrong tile.
  hidden.SetActive(false);
  Node& shown = Root().AddChild("Discover").AddChild("Content").AddChild("red_marigold, 1");
  // The path starts at Content, below the root's children, so a path may begin partway down the
  // tree.
  EXPECT_EQ(InputScript::FindByPath(Root(), "Content/red_marigold, 1"), &shown);
  shown.SetActive(false);
  Node* found = InputScript::FindByPath(Root(), "Content/red_marigold, 1");
  ASSERT_NE(found, nullptr);  // none is shown: still found, so a script can say it is inactive
  // With no match shown, the first in tree order is returned, which is the one under Solved.
  EXPECT_EQ(found->Path().rfind("Solved/", 0), 0u) << found->Path();
}

// A screenshot that is not written fails the run; a script makes no folders, except under
// the data folder it is allowed.
TEST_F(EngineTest, InputScriptScreenshotsFailTheRunAndMakeFoldersOnlyUnderTheDataFolder) {
  Tovrin::Testing::TempFolder folder;
  const auto run = [&](const std::string& text, const std::filesystem::path& allowed) {
    std::string error;
    auto script = InputScript::Parse(text, &error);
    EXPECT_TRUE(script) << error;
    // An empty path means that no permission is given at all.
    if (!allowed.empty()) script->AllowNewFoldersUnder(allowed);
    for (int i = 0; i < 10 && !script->Finished() && !script->Failed(); ++i) {
      script->RunFrame(*engine);
      engine->Step(1.0f / 60);
    }
    return script;
  };
  const auto missing = folder / "no" / "such" / "folder" / "shot.png";
  auto failed = run("screenshot " + missing.string() + "\nwait 0\n", folder / "data");
  EXPECT_TRUE(failed->Failed());
  EXPECT_EQ(failed->FailureMessage().rfind("line 1: screenshot", 0), 0u) << failed->FailureMessage();
  EXPECT_FALSE(std::filesystem::exists(folder / "no"));

  // As text this path begins with the permitted folder, but it resolves to a folder beside it, so
  // the comparison has to be made on the resolved path.
  const auto escaping = folder / "data" / ".." / "outside" / "shot.png";
  EXPECT_TRUE(run("screenshot " + escaping.string() + "\n", folder / "data")->Failed());
  EXPECT_FALSE(std::filesystem::exists(folder / "outside"));

  // The folder already exists, so no permission is needed to write into it.
  EXPECT_FALSE(run("screenshot " + (folder / "shot.png").string() + "\n", {})->Failed());
  EXPECT_TRUE(std::filesystem::exists(folder / "shot.png"));
  // The test itself makes neither data nor new, so the script has to create the missing folders.
  EXPECT_FALSE(run("screenshot " + (folder / "data" / "new" / "shot.png").string() + "\n", folder / "data")->Failed());
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "new" / "shot.png"));
}

TEST_F(EngineTest, InputScriptTapOnTheTestButtonChangesWhatIsDrawn) {
  QuirraStudios::QuirraJigsawPuzzle::BuildTestScene(Root());
  Frames(2);
  Node* picture = InputScript::FindByPath(Root(), "TestScene/RoundedPicture");
  ASSERT_NE(picture, nullptr);
  auto before = engine->Screenshot();
  ASSERT_TRUE(before);
  // The button sits at 20% of the height: screenshot y = 2400 * 0.8.
  std::string error;
  auto script = InputScript::Parse("tap 540 1920\nwait 0.5\nexpect-node TestScene/RoundedPicture inactive\n", &error);
  ASSERT_TRUE(script) << error;
  // Half a second is 30 steps of 1/60, so 60 leaves room for the tap and the check.
  for (int i = 0; i < 60 && !script->Finished() && !script->Failed(); ++i) {
    script->RunFrame(*engine);
    engine->Step(1.0f / 60);
  }
  EXPECT_FALSE(script->Failed()) << script->FailureMessage();
  auto after = engine->Screenshot();
  // The rounded picture's centre (42% up) now shows the background.
  int y = static_cast<int>(2400 * 0.42f);
  // Screenshot rows are read bottom-up, so y is about 1008 from the bottom, whereas the script's
  // 1920 counts from the top.
  EXPECT_NE(before->At(540, y), after->At(540, y));
  // The exact background colour shows that the picture is gone, not merely altered.
  EXPECT_EQ(after->At(540, y), (Tovrin::Rgba32{0x1F, 0x24, 0x30, 255}));
}
