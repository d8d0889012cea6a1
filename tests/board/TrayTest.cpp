// The tray: its order, pulling pieces up out of it, and its bounds.
#include "game/PieceManager.h"
#include "game/board/TrayOrder.h"
#include "tests/board/BoardFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

// Checks the tray from both ends: as a strip the finger scrolls or pulls pieces from, and as an
// order worked out before anything is shown. The touch tests compare two lists that share
// positions, the data of all waiting pieces and the piece objects, which are null where a slot is
// out of view. The ordering tests need no board: they give OrderTray a scripted source of random
// numbers, so that its result can be foretold.
class TrayStrip : public BoardFixture {
 protected:
  // The slots the strip shows, in child order.
  std::vector<Tovrin::Engine::Node*> Slots() {
    std::vector<Tovrin::Engine::Node*> slots;
    Tovrin::Engine::Node& content = *Tray().Strip()->content;
    // Slots that are switched off and children that are not slots are passed over.
    for (size_t i = 0; i < content.ChildCount(); ++i)
      if (content.Child(i).ActiveSelf() && content.Child(i).GetComponent<InQueueElement>()) slots.push_back(&content.Child(i));
    return slots;
  }
};

struct PullCase {
  const char* name;
  std::vector<Vec2> path;  // moves from the press, in pixels
  // Whether the piece has left the tray by the end of the path, before the release.
  bool pulled;
};
void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }


class TrayPull : public BoardFixture, public ::testing::WithParamInterface<PullCase> {};

TEST_P(TrayPull, NeedsFortyPixelsUpBeforeAHundredSideways) {
  Load(Snapshot(6));
  const Vec2 slot = TraySlot(1);
  const int count = static_cast<int>(Tray().DataList().size());
  Touch().InjectDown(0, slot);
  Step();
  // Each move is an offset from the press, not from the move before, and gets a frame of its own,
  // so the tray sees them in order.
  for (Vec2 move : GetParam().path) {
    Touch().InjectMove(0, slot + move);
    Step();
  }
  // Checked with the finger still down: the pull itself takes the piece out, not the release.
  EXPECT_EQ(Board().OnBoardPieces().size(), GetParam().pulled ? 1u : 0u);
  EXPECT_EQ(static_cast<int>(Tray().DataList().size()), count - (GetParam().pulled ? 1 : 0));
  Touch().InjectUp(0, slot + GetParam().path.back());
  Step();
}

// Order matters in the second path: it ends 60 up, but was 120 sideways before that, so it
// scrolls. The third has 45 up with only 50 sideways and pulls; the last stops at 38, short of 40.
INSTANTIATE_TEST_SUITE_P(Paths, TrayPull,
                         ::testing::Values(PullCase{"StraightUp", {{0, 30}, {0, 60}}, true},
                                           PullCase{"SidewaysThenUp", {{60, 0}, {120, 0}, {120, 60}}, false},
                                           PullCase{"UpALittleSideways", {{50, 45}}, true},
                                           PullCase{"NotHighEnough", {{0, 20}, {30, 38}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayStrip, PushPieceOutsideTheTrayReturnsNoneAndChangesNothing) {
  Load(Snapshot(6));
  const size_t count = Tray().DataList().size();
  // The nearest positions outside the valid range of 0 to count - 1.
  for (int position : {-1, static_cast<int>(count)}) {
    EXPECT_EQ(Tray().PushPiece(position, *m_scene.area), nullptr) << position;
    EXPECT_EQ(Tray().DataList().size(), count);
    EXPECT_EQ(Tray().ActivePieces().size(), count);
  }
}

TEST_F(TrayStrip, PullingFromTheMiddleMakesTheRightPiecesGlideOneSlotLeft) {
  Load(Snapshot(6));
  // Noted before the pull, because the entry moves from position 3 to 2.
  const int third = Tray().DataList()[3].Index();
  PlacedPiece* thirdPiece = Tray().ActivePieces()[3];
  const Vec2 slot2 = TraySlot(2);
  DropFromTray(2, Cell(14));
  Step(3);
  EXPECT_EQ(Tray().DataList()[2].Index(), third);
  // The same object moves over; it is not made anew for its new slot.
  EXPECT_EQ(Tray().ActivePieces()[2], thirdPiece);
  EXPECT_GT(Vec2::Distance(thirdPiece->Position(), slot2), 1.0f) << "gliding, not jumping";
  Settle();
  EXPECT_LT(Vec2::Distance(thirdPiece->Position(), slot2), 0.5f);
}

TEST_F(TrayStrip, OnlyTheSlotsInViewHavePieceObjects) {
  Load(Snapshot(20));
  int shown = 0;
  for (PlacedPiece* p : Tray().ActivePieces()) shown += p ? 1 : 0;
  EXPECT_EQ(Tray().DataList().size(), 400u);
  EXPECT_GT(shown, 0);
  // The number of objects depends on the width of the strip, not on the puzzle: 400 entries, at
  // most 8 objects.
  EXPECT_LE(shown, 8);
}

TEST_F(TrayStrip, PiecesStayOnTheirSlotsWhileTheStripGlidesOn) {
  Load(Snapshot(10));
  // A fling: the finger lets go while the strip is moving, and the strip glides on by itself.
  const Vec2 from = TraySlot(3);
  Touch().InjectDown(0, from);
  Step();
  for (int i = 1; i <= 4; ++i) {
    Touch().InjectMove(0, from - Vec2{90.0f * i, 0});
    Step();
  }
  // Let go with no pause after the last move, so the strip keeps its speed.
  Touch().InjectUp(0, from - Vec2{360, 0});
  const float before = Tray().Strip()->content->Position().x;
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    const auto& pieces = Tray().ActivePieces();
    for (Tovrin::Engine::Node* slot : Slots()) {
      // The slot's position in the tray, which changes as slots are used again for other entries.
      const int idx = slot->GetComponent<InQueueElement>()->Index;
      // Slots bound this frame get their pieces at the next matching.
      if (PlacedPiece* p = pieces.at(idx); p && p->Follower() == slot && !p->IsAnimating())
        EXPECT_LT(Vec2::Distance(p->Position(), slot->Position()), 0.5f) << "frame " << frame << ", slot " << idx;
    }
  }
  EXPECT_LT(Tray().Strip()->content->Position().x, before - 50) << "the strip glided";
}

// Type and index are what the ordering tests look at; there is no picture behind it.
PlacedPieceData Piece(int index, int n) { return {PieceManager::GetPieceType(index, n), nullptr, {0, 0, 1, 1}, index}; }

struct OrderCase {
  const char* name;
  int draw;  // which k the source picks: 0 the smallest, 1 the largest
  // Inner pieces expected among the first 20 plus this many.
  int expectedInnerUpFront;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }


class TrayOrdering : public ::testing::TestWithParam<OrderCase> {};

TEST_P(TrayOrdering, BorderPiecesComeFirstWithAFewInnerOnesMixedIn) {
  const int n = 6;  // 20 border pieces, 16 inner ones
  std::vector<PlacedPieceData> pieces;
  for (int i = 0; i < n * n; ++i) pieces.push_back(Piece(i, n));
  int firstDraw = -1;
  auto source = [&](int min, int max) {
    if (firstDraw < 0) {
      firstDraw = max;  // the draw of k comes first: 0 ... m - 1 with m = min(20 div 4, 16) = 5
      return GetParam().draw == 0 ? min : max - 1;
    }
    // The upper end is exclusive, so max - 1 is the largest valid draw. A constant choice makes
    // the order repeatable.
    return max - 1;
  };
  const auto order = OrderTray(std::move(pieces), source);
  EXPECT_EQ(firstDraw, 5);
  ASSERT_EQ(order.size(), 36u);
  // The mixed part holds all 20 border pieces and the k inner ones: 24 places when k is 4, with 12
  // inner pieces after it.
  const int front = 20 + GetParam().expectedInnerUpFront;
  int innerUpFront = 0;
  for (int k = 0; k < front; ++k) innerUpFront += IsBorderPiece(order[k].Type()) ? 0 : 1;
  EXPECT_EQ(innerUpFront, GetParam().expectedInnerUpFront);
  for (int k = front; k < 36; ++k) EXPECT_FALSE(IsBorderPiece(order[k].Type())) << k;
  // With the size already known to be 36, every index seen means that none was lost or doubled.
  std::vector<bool> seen(36, false);
  for (const auto& p : order) seen[p.Index()] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 36);
}

// The two ends of the range for k, 0 and 5 - 1 = 4.
INSTANTIATE_TEST_SUITE_P(Draws, TrayOrdering,
                         ::testing::Values(OrderCase{"NoInnerPieceMixedIn", 0, 0}, OrderCase{"FourInnerPiecesMixedIn", 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
