// The frame mended in the rectangles that changed is the frame drawn whole, on the real screens
// along a player's road: the main screen and its tabs, a scrolled list, a language change, a
// collection, a puzzle's detail screen, loading, play (drags, a group, the tray scrolled, a
// hint, the pause popup, pieces flying into place), the victory screen and its reward, popups
// opening and closing. (A 6 x 6 board has no zoom.)
//
// Every frame is drawn as in a window, only where its record differs from the frame before;
// after every other drawn frame the kept pixels are read, then the same state is drawn whole
// and read again. The whole drawing is the expected picture: it does not go through the mending.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/play/GameplaceView.h"
#include "platform/engine/Renderer.h"
#include "screens/lists/PuzzleObject.h"
#include "shell/navigation/ViewManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using namespace Tovrin::Engine;
using Testing::All;
using Testing::GameRun;
namespace fs = std::filesystem;

// The same state drawn twice in a row is not always drawn alike, mended or not: a tinted or
// scaled picture gets a copy at its drawn size once it is drawn alike on two frames running,
// and a masked piece is composed again at its new size once that size holds; both resample a
// little otherwise, mostly along edges, and a moving piece differs by up to 120 patch pixels.
// What is left of a command not drawn again, or drawn where it no longer is, is a patch the
// size of a piece or a label: more than 200 pixels that differ by more than 48 with all their
// neighbours.
constexpr int kTolerance = 48, kFaultPixels = 200;

// After every drawn frame: the mended pixels against the same state drawn whole.
class MendedFrames {
 public:
  explicit MendedFrames(GameRun& game) : game_(game) {
    game_.afterFrame = [this] { Check(); };
  }
  ~MendedFrames() { game_.afterFrame = nullptr; }
  void Stage(std::string name) { stage_ = std::move(name); }
  int Checked() const { return checked_; }
  int LargestDifference() const { return largestSeen_; }

 private:
  void Check() {
    EngineCore& engine = *game_.engine;
    if (engine.FramesDrawn() == drawn_) return;
    drawn_ = engine.FramesDrawn();
    if (drawn_ % 2) return;  // every other frame: two mended frames in a row between checks
    auto mended = engine.GetRenderer().ReadFrame();
    auto whole = engine.Screenshot();  // draws it all again: the next frame mends this one
    ASSERT_TRUE(mended && whole);
    ASSERT_EQ(mended->width, whole->width);
    ++checked_;
    const int W = mended->width, H = mended->height;
    std::vector<int> delta(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const Tovrin::Rgba32 m = mended->At(x, y), wh = whole->At(x, y);
        delta[static_cast<size_t>(y) * W + x] =
            std::max({std::abs(m.r - wh.r), std::abs(m.g - wh.g), std::abs(m.b - wh.b)});
      }
    // A fault is a patch: a pixel far off whose eight neighbours are far off too. A picture
    // resampled a pixel further along differs only in lines along its edges.
    auto far = [&](int x, int y) { return delta[static_cast<size_t>(y) * W + x] > kTolerance; };
    int differ = 0, x0 = W, y0 = H, x1 = -1, y1 = -1, largest = 0;
    std::string first;
    for (int y = 1; y + 1 < H; ++y)
      for (int x = 1; x + 1 < W; ++x) {
        largest = std::max(largest, delta[static_cast<size_t>(y) * W + x]);
        bool patch = true;
        for (int dy = -1; dy <= 1 && patch; ++dy)
          for (int dx = -1; dx <= 1 && patch; ++dx) patch = far(x + dx, y + dy);
        if (!patch) continue;
        if (!differ) {
          const Tovrin::Rgba32 m = mended->At(x, y), wh = whole->At(x, y);
          first = fmt::format(" (first at {},{}: {} {} {} instead of {} {} {})", x, H - 1 - y, m.r, m.g, m.b, wh.r, wh.g,
                              wh.b);
        }
        ++differ;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    largestSeen_ = std::max(largestSeen_, largest);
    if (differ <= kFaultPixels) return;
    if (stage_ != dumped_) {  // the first fault of each stage, for a person to look at
      dumped_ = stage_;
      ++faults_;
      WritePng(*mended, fmt::format("{}/partial-redraw-fault-{}-mended.png", QJ_SCREENSHOT_DIR, faults_));
      WritePng(*whole, fmt::format("{}/partial-redraw-fault-{}-whole.png", QJ_SCREENSHOT_DIR, faults_));
    }
    // Screen pixels, y down, as the scripts and screenshots have them.
    ADD_FAILURE() << stage_ << ", frame " << engine.FramesRun() << " (pictures partial-redraw-fault-" << faults_
                  << "-*.png): " << differ << " pixels differ in x " << x0 << ".." << x1 << ", y " << (H - 1 - y1)
                  << ".." << (H - 1 - y0) << first;
  }

  GameRun& game_;
  std::string stage_ = "start", dumped_;
  uint64_t drawn_ = 0;
  int checked_ = 0, faults_ = 0, largestSeen_ = 0;
};

// The leftmost tray slot whose centre lies inside the strip's window, and whether one does.
std::vector<InQueueElement*> SlotsInView(InQueueList& tray) {
  const auto window = (tray.viewport ? *tray.viewport : tray.node()).WorldCorners();
  std::vector<InQueueElement*> slots;
  for (InQueueElement* slot : All<InQueueElement>(tray.content ? *tray.content : tray.node())) {
    const Vec2 c = GameRun::Centre(slot->node());
    if (c.x < window[0].x || c.x > window[2].x || c.y < window[0].y || c.y > window[2].y) continue;
    if (slot->Index < 0 || slot->Index >= static_cast<int>(tray.DataList().size())) continue;
    slots.push_back(slot);
  }
  std::sort(slots.begin(), slots.end(),
            [](auto* a, auto* b) { return GameRun::Centre(a->node()).x < GameRun::Centre(b->node()).x; });
  return slots;
}

class PartialRedraw : public ::testing::TestWithParam<const char*> {
 protected:
  Tovrin::Testing::TempFolder folder;
};

TEST_P(PartialRedraw, EveryMendedFrameAlongAPlayersRoadIsTheFrameDrawnWhole) {
  GameRun game(folder.Path(), GetParam(), "load=1,show=2,seed=5", true);
  ASSERT_TRUE(game.engine->GetRenderer().KeepsFrame());
  MendedFrames check(game);

  check.Stage("loader and main screen");
  ASSERT_TRUE(game.Until([&] { return game.Shown("Game/Screens/Main") && game.Shown("Main/Tabs/Discover"); }, 20));
  check.Stage("reminders popup");
  ASSERT_TRUE(game.Until([&] { return game.Shown("Popups/RequestNotificationPopup"); }, 3));
  game.Wait(0.6f);
  game.Play("tap-node RequestNotificationPopup/Panel/Continue\nwait 0.8\n");

  check.Stage("covers arriving");
  PuzzleObject* tile = nullptr;
  ASSERT_TRUE(game.Until(
      [&] {
        for (PuzzleObject* t : All<PuzzleObject>(*game.Find("DiscoverList")))
          if (t->Picture() && t->Data()) return (tile = t) != nullptr;
        return false;
      },
      30, 1000));
  check.Stage("discover list scrolled");
  const float h = static_cast<float>(game.engine->Device().height), w = static_cast<float>(game.engine->Device().width);
  game.Play(fmt::format("down {0} {1}\nmove {0} {2} 12\nup {0} {2}\nwait 0.8\n", w / 2, h * 0.75f, h * 0.35f));
  game.Play(fmt::format("down {0} {1}\nmove {0} {2} 12\nup {0} {2}\nwait 0.8\n", w / 2, h * 0.35f, h * 0.8f));

  check.Stage("tabs");
  for (const char* tab : {"Collections", "MyPuzzles", "Settings", "Collections"})
    game.Play(fmt::format("tap-node Main/BottomBar/Buttons/{}\nwait 0.8\n", tab));
  check.Stage("language change");
  game.Play("tap-node Main/BottomBar/Buttons/Settings\nwait 0.8\ntap-node Main/Tabs/Settings/Language\nwait 0.8\n");
  game.Play("tap-node Popups/LanguageSheet/Popup/Sheet/LanguagesHolder/Languages/Français\nwait 1\n");
  EXPECT_FALSE(game.Shown("Popups/LanguageSheet"));
  EXPECT_EQ(game.TextOf("Main/Tabs/Settings/Language/Selected"), "Français");
  game.Play("tap-node Main/BottomBar/Buttons/Collections\nwait 0.8\n");

  check.Stage("a collection");
  game.Play("tap-node CollectionsList/Content/1\nwait 1.2\n");
  game.Play(fmt::format("down {0} {1}\nmove {0} {2} 10\nup {0} {2}\nwait 0.6\n", w / 2, h * 0.7f, h * 0.4f));
  game.Play("tap-node CollectionDetail/Body/Header/Back\nwait 0.8\n");
  game.Play("tap-node Main/BottomBar/Buttons/Discover\nwait 0.8\n");

  check.Stage("puzzle detail");
  ASSERT_TRUE(game.Until([&] {
    for (PuzzleObject* t : All<PuzzleObject>(*game.Find("DiscoverList")))
      if (t->Picture() && t->Data() && t->node().ActiveInHierarchy()) return (tile = t) != nullptr;
    return false;
  }, 5));
  game.Tap(tile->node());
  ASSERT_TRUE(game.Until([&] { return game.Shown("Game/Screens/PuzzleDetail"); }, 2));
  game.Wait(0.8f);
  Node* item36 = game.PickerItem("36");
  ASSERT_NE(item36, nullptr);
  game.Tap(*item36);
  game.Wait(0.6f);

  check.Stage("loading");
  game.Play("tap-node PuzzleDetail/Body/PlayNew\n");
  GameplaceView& play = *ViewManager::Instance()->GameplaceView;
  ASSERT_TRUE(game.Until([&] { return play.node().ActiveInHierarchy() && !play.IsLoading() && play.controller->IsPlaying(); },
                         15));
  GameplaceController& board = *play.controller;
  ASSERT_EQ(board.Size(), 6);
  InQueueList& tray = *board.placedHolderPieces;
  const auto corners = board.placedPiecesTrans->WorldCorners();  // bl, tl, tr, br
  const float side = (corners[2].x - corners[0].x) / 6;
  auto cell = [&](int index, int dc, int dr) {
    return game.Pixel(Vec2{corners[0].x + side * (index % 6 + dc + 0.5f), corners[2].y - side * (index / 6 + dr + 0.5f)});
  };
  auto drag = [&](Vec2 from, Vec2 to) {
    game.Play(fmt::format("down {0} {1}\nmove {0} {2} 4\nmove {3} {4} 10\nup {3} {4}\nwait 0.4\n", from.x, from.y,
                          from.y - 40, to.x, to.y));
  };

  check.Stage("play: pieces to their cells");
  for (int i = 0; i < 2; ++i) {
    InQueueElement* slot = SlotsInView(tray).front();
    const int index = tray.DataList()[slot->Index].Index();
    drag(game.Pixel(slot->node()), cell(index, 0, 0));
    ASSERT_TRUE(board.IsSolved(index));
  }

  check.Stage("play: the tray scrolled");
  {
    const auto strip = tray.node().WorldCorners();
    const Vec2 middle = game.Pixel((strip[0] + strip[2]) * 0.5f);
    game.Play(fmt::format("down {0} {1}\nmove {2} {1} 12\nup {2} {1}\nwait 0.8\n", middle.x + w * 0.3f, middle.y,
                          middle.x - w * 0.3f));
  }

  check.Stage("play: two neighbours joined loose on the board, then the group placed");
  {
    // Two pieces in view that are neighbours in the picture, scrolling the tray to find them.
    int a = -1, b = -1;
    for (int scroll = 0; scroll < 12 && a < 0; ++scroll) {
      auto slots = SlotsInView(tray);
      for (InQueueElement* p : slots)
        for (InQueueElement* q : slots) {
          const int i = tray.DataList()[p->Index].Index(), j = tray.DataList()[q->Index].Index();
          if (a < 0 && j == i + 1 && i % 6 != 5) a = i, b = j;
        }
      if (a >= 0) break;
      const auto strip = tray.node().WorldCorners();
      const Vec2 middle = game.Pixel((strip[0] + strip[2]) * 0.5f);
      game.Play(fmt::format("down {0} {1}\nmove {2} {1} 8\nup {2} {1}\nwait 0.6\n", middle.x + w * 0.25f, middle.y,
                            middle.x - w * 0.25f));
    }
    ASSERT_GE(a, 0) << "no two neighbours came into the tray's view";
    // Two rows off their cells (up or down, whichever stays on the board), side by side.
    const int dr = a / 6 >= 3 ? -2 : 2;
    auto slotOf = [&](int index) -> InQueueElement* {
      for (InQueueElement* s : SlotsInView(tray))
        if (tray.DataList()[s->Index].Index() == index) return s;
      return nullptr;
    };
    ASSERT_NE(slotOf(a), nullptr);
    drag(game.Pixel(slotOf(a)->node()), cell(a, 0, dr));
    ASSERT_FALSE(board.IsSolved(a));
    ASSERT_NE(slotOf(b), nullptr);
    drag(game.Pixel(slotOf(b)->node()), cell(b, 0, dr));
    ASSERT_FALSE(board.IsSolved(b));
    drag(cell(a, 0, dr), cell(a, 0, 0));
    EXPECT_TRUE(board.IsSolved(a) && board.IsSolved(b)) << "the group moves as one";
  }

  check.Stage("play: a hint");
  const int hints = SaveSystem::App().Hint;
  game.Play("tap-node Tools/HintControls/HintButton\nwait 1.2\n");
  EXPECT_EQ(SaveSystem::App().Hint, hints - 1);

  check.Stage("play: the pause popup");
  game.Play("tap-node Top/TopBar/PauseButton\nwait 0.6\ntap-node PausePopup/Panel/ResumeButton\nwait 0.6\n");

  check.Stage("play: the last pieces");
  while (true) {
    int left = 0;
    for (int i = 0; i < 36; ++i) left += board.IsSolved(i) ? 0 : 1;
    if (left <= 1) break;
    // Refused while a piece flies into place.
    ASSERT_TRUE(game.Until([&] { return board.AutoCorrectAPiece(); }, 2));
    game.Wait(0.05f);
  }
  game.Wait(0.5f);
  {
    auto slots = SlotsInView(tray);
    ASSERT_FALSE(slots.empty());
    const int index = tray.DataList()[slots.front()->Index].Index();
    drag(game.Pixel(slots.front()->node()), cell(index, 0, 0));
  }

  check.Stage("victory and its reward");
  ASSERT_TRUE(game.Until([&] { return game.Shown("Game/Screens/VictoryView"); }, 4));
  ASSERT_TRUE(game.Until([&] { return game.Shown("Popups/CoinsRewardPopup"); }, 4));
  game.Wait(1.6f);
  game.Play("tap-node CoinsRewardPopup/Panel/ClaimButton\nwait 2.5\n");
  EXPECT_GT(check.Checked(), 200);
  std::printf("%d frames checked, largest difference %d\n", check.Checked(), check.LargestDifference());
}

INSTANTIATE_TEST_SUITE_P(Devices, PartialRedraw, ::testing::Values("270x600@100", "384x512@66"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Phone" : "Tablet"); });

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
