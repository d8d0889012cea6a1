// Where a dropped piece lands: its own cell within 0.7 cell sides, else the nearest cell; a
// true neighbour within 0.5 of its check anchor joins first; single pieces go back to the tray.
#include "tests/board/BoardFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

class DropRules : public BoardFixture {};

struct OwnCellCase {
  const char* name;
  Vec2 offset;      // from the own cell's centre, in cell sides
  int expectedCell;  // relative to the own cell: 0 own, 1 the right neighbour
};
void PrintTo(const OwnCellCase& c, std::ostream* os) { *os << c.name; }


class OwnCellRule : public DropRules, public ::testing::WithParamInterface<OwnCellCase> {};

TEST_P(OwnCellRule, OwnCellWithinPointSevenWinsOverANearerCell) {
  const OwnCellCase c = GetParam();
  Load(Snapshot(6));
  const int own = 14;  // row 2, column 2: every neighbour is on the board
  DropIndex(own, Cell(own) + c.offset * Side());
  Settle();
  const int target = own + c.expectedCell;
  EXPECT_EQ(Board().IsSolved(own), c.expectedCell == 0);
  if (c.expectedCell == 0) {
    EXPECT_EQ(OnBoard(own), nullptr);
    EXPECT_TRUE(Board().GameplayData().SolvedIndexes.Contains(own));
  } else {
    ASSERT_NE(OnBoard(own), nullptr);
    EXPECT_LT(Vec2::Distance(OnBoard(own)->Position(), Cell(target)), 0.5f);
    ASSERT_EQ(Board().GameplayData().OnBoardPieces.size(), 1u);
    const auto& group = Board().GameplayData().OnBoardPieces[0];
    EXPECT_EQ(group.MasterPieceIndex, own);
    const Vec2 ratio = Board().PositionToRatioBoard(Cell(target));
    EXPECT_NEAR(group.RatioPosition.x, ratio.x, 1e-4);
    EXPECT_NEAR(group.RatioPosition.y, ratio.y, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drops, OwnCellRule,
    ::testing::Values(OwnCellCase{"SixTenthsFromOwnFourTenthsFromOther", {0.6f, 0}, 0},
                      OwnCellCase{"SixTenthsFromOwnFortyFiveHundredthsFromOther", {0.55f, 0.25f}, 0},
                      OwnCellCase{"EightTenthsFromOwnTwoTenthsFromOther", {0.8f, 0}, 1},
                      OwnCellCase{"EightTenthsFromOwnThreeTenthsFromOther", {0.75f, 0.28f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DropRules, ABorderPieceDroppedOutsideTheBoardLandsOnItsOwnNearestCell) {
  Load(Snapshot(6));
  DropIndex(0, Cell(0) + Vec2{-0.2f, 1.5f} * Side());  // above the board's top-left corner
  Settle();
  EXPECT_TRUE(Board().IsSolved(0));
  EXPECT_TRUE(Board().GameplayData().SolvedIndexes.Contains(0));
  EXPECT_TRUE(Board().GameplayData().OnBoardPieces.empty());
}

TEST_F(DropRules, JoinSearchComesBeforeTheSnap) {
  Load(Snapshot(6));
  // 7 lies on cell 6, so its right anchor is at cell 7; 8 is its right neighbour and its
  // own cell is one side from there.
  DropIndex(7, Cell(6));
  Settle();
  DropIndex(8, Cell(7) + Vec2{0.4f, 0} * Side());  // 0.4 from the anchor, 0.6 from its own cell
  Settle();
  EXPECT_FALSE(Board().IsSolved(8));
  PlacedPiece* seven = OnBoard(7);
  PlacedPiece* eight = OnBoard(8);
  ASSERT_NE(seven, nullptr);
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(seven->Neighbors[2], eight);
  EXPECT_EQ(eight->Neighbors[0], seven);
  EXPECT_LT(Vec2::Distance(eight->Position(), Cell(7)), 0.5f);
  ASSERT_EQ(Board().GameplayData().OnBoardPieces.size(), 1u);
  const auto& group = Board().GameplayData().OnBoardPieces[0];
  EXPECT_EQ(group.MasterPieceIndex, 8);
  EXPECT_TRUE(group.NeighborIndexes.Contains(7));
  EXPECT_TRUE(group.NeighborIndexes.Contains(8));
  const Vec2 ratio = Board().PositionToRatioBoard(Cell(7));
  EXPECT_NEAR(group.RatioPosition.x, ratio.x, 1e-4);
  EXPECT_NEAR(group.RatioPosition.y, ratio.y, 1e-4);

  // The joined group moves as one.
  Drag(eight->Position(), Cell(20));
  Settle();
  EXPECT_LT(Vec2::Distance(OnBoard(8)->Position(), Cell(20)), 0.5f);
  EXPECT_LT(Vec2::Distance(OnBoard(7)->Position(), Cell(19)), 0.5f);
}

TEST_F(DropRules, ANonNeighbourDoesNotJoinAndSnapsToTheNearestCell) {
  Load(Snapshot(6));
  DropIndex(7, Cell(6));
  Settle();
  DropIndex(9, Cell(7) + Vec2{0.1f, 0} * Side());  // 9 is not 7's neighbour
  Settle();
  PlacedPiece* seven = OnBoard(7);
  PlacedPiece* nine = OnBoard(9);
  ASSERT_NE(nine, nullptr);
  for (PlacedPiece* n : nine->Neighbors) EXPECT_EQ(n, nullptr);
  for (PlacedPiece* n : seven->Neighbors) EXPECT_EQ(n, nullptr);
  EXPECT_LT(Vec2::Distance(nine->Position(), Cell(7)), 0.5f);
  EXPECT_EQ(Board().GameplayData().OnBoardPieces.size(), 2u);
}

TEST_F(DropRules, ASinglePieceGoesBackToTheTrayAtTheNearestTrayPiece) {
  Load(Snapshot(6));
  const int count = static_cast<int>(Tray().DataList().size());
  const int moved = Tray().DataList()[0].Index();
  DropFromTray(0, Cell(20));
  Settle();
  ASSERT_EQ(static_cast<int>(Tray().DataList().size()), count - 1);
  // Back onto the tray piece now at position 2: it takes that place and pushes the rest right.
  const int pushed = Tray().DataList()[2].Index();
  Drag(OnBoard(moved)->Position(), TraySlot(2) + Vec2{10, 0});
  Settle();
  ASSERT_EQ(static_cast<int>(Tray().DataList().size()), count);
  EXPECT_EQ(Tray().DataList()[2].Index(), moved);
  EXPECT_EQ(Tray().DataList()[3].Index(), pushed);
  EXPECT_EQ(OnBoard(moved), nullptr);
  EXPECT_TRUE(Board().GameplayData().OnBoardPieces.empty());
  EXPECT_LT(Vec2::Distance(Tray().ActivePieces()[2]->Position(), TraySlot(2)), 0.5f);
}

TEST_F(DropRules, AGroupOfTwoReleasedOverTheTraySnapsToTheBoardInstead) {
  GameplaySaveData data = Snapshot(6);
  data.OnBoardPieces.push_back(Group(33, {32, 33}, {0, 0}));  // bottom row, columns 2 and 3
  Load(std::move(data));
  const int count = static_cast<int>(Tray().DataList().size());
  Drag(OnBoard(33)->Position(), TraySlot(1));
  Settle();
  EXPECT_EQ(static_cast<int>(Tray().DataList().size()), count);
  ASSERT_NE(OnBoard(33), nullptr);
  // The nearest cell to a point under the board is on its bottom row.
  const int n = 6;
  const Vec2 p = OnBoard(33)->Position();
  bool onBottomRow = false;
  for (int c = 0; c < n; ++c) onBottomRow |= Vec2::Distance(p, Cell(5 * n + c)) < 0.5f;
  EXPECT_TRUE(onBottomRow);
  EXPECT_EQ(Board().GameplayData().OnBoardPieces.size(), 1u);
}

TEST_F(DropRules, AGroupOfThreeIsSolvedAtOnce) {
  GameplaySaveData data = Snapshot(6);
  data.OnBoardPieces.push_back(Group(7, {7, 8, 9}, {0.5f, -0.5f}));
  Load(std::move(data));
  ASSERT_NE(OnBoard(8), nullptr);
  Drag(OnBoard(8)->Position(), Cell(8) + Vec2{0.3f, -0.2f} * Side());
  Step(2);
  // Three cells flash while the pieces are still flying in.
  EXPECT_EQ(Board().GameplayData().SolvedIndexes.Count(), 3);
  EXPECT_EQ(Board().ProgressData()->SolvedPieceCount, 3);
  Step(15);
  for (int i : {7, 8, 9}) {
    EXPECT_TRUE(Board().IsSolved(i));
    EXPECT_TRUE(Board().Overlays()[i]->OverlayShown()) << "cell " << i << " flashes";
  }
  Step(60);
  for (int i : {7, 8, 9}) {
    EXPECT_FALSE(Board().Overlays()[i]->OverlayShown());
    EXPECT_TRUE(Board().Overlays()[i]->ShadowShown());
  }
  EXPECT_TRUE(Board().OnBoardPieces().empty());
  EXPECT_TRUE(Board().GameplayData().OnBoardPieces.empty());
  EXPECT_NEAR(m_progress->fillAmount, 3.0f / 36, 1e-3);
}

TEST_F(DropRules, TheLastPieceFinishesTheBoard) {
  GameplaySaveData data = Snapshot(6);
  for (int i = 0; i < 35; ++i) data.SolvedIndexes.Add(i);
  Load(std::move(data));
  int completed = 0;
  Board().onCompleted = [&] { ++completed; };
  DropIndex(35, Cell(35));
  Settle();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Board().IsPlaying());
  EXPECT_TRUE(Board().IsFinished());
  // Input is off: touching the board does nothing any more.
  EXPECT_FALSE(m_scene.fade->blocksRaycasts);
}


TEST_F(DropRules, ALastPieceLandingWhilePausedFinishesOnResume) {
  GameplaySaveData data = Snapshot(6);
  for (int i = 0; i < 35; ++i) data.SolvedIndexes.Add(i);
  Load(std::move(data));
  int completed = 0;
  Board().onCompleted = [&] { ++completed; };
  DropIndex(35, Cell(35));
  Board().PauseGame();  // during the flight
  Settle();
  EXPECT_EQ(completed, 0);
  Board().OnResume();
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Board().IsFinished());
}


TEST_F(DropRules, AHundredPiecePuzzleCanBePlayedToTheEnd) {
  Load(Snapshot(10));
  int completed = 0;
  Board().onCompleted = [&] { ++completed; };
  for (int drop = 0; drop < 100 && !Tray().DataList().empty(); ++drop) {
    const int index = Tray().DataList()[0].Index();
    DropFromTray(0, Cell(index) + Vec2{0.3f, -0.2f} * Side());
    Step(16);
    ASSERT_TRUE(Board().IsSolved(index)) << "drop " << drop;
  }
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Board().IsFinished());
  OpenStore();
  const auto progress = SaveSystem::LoadPuzzleProgress(kPuzzle);
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->IsCompleted());
  EXPECT_EQ(SaveSystem::LoadPuzzleGameplay(kPuzzle).SolvedIndexes.Count(), 100);
}

TEST_F(DropRules, ATouchTheEngineCancelsIsClosedAtItsLastPosition) {
  GameplaySaveData data = Snapshot(6);
  data.SolvedIndexes.Add(0);
  data.OnBoardPieces.push_back(Group(20, {20}, {0, 0}));
  Load(std::move(data));
  // A held piece is dropped where the finger last was.
  Touch().InjectDown(0, OnBoard(20)->Position());
  Step();
  Touch().InjectMove(0, Cell(20));
  Step();
  Touch().InjectCancel(0);
  Step(3);
  Settle();
  EXPECT_TRUE(Board().IsSolved(20));
  // A cancelled highlight ends too, and the next touch is handled from its start.
  Touch().InjectDown(0, Cell(0));
  Step(2);
  Touch().InjectCancel(0);
  Step(25);
  EXPECT_FALSE(Board().Overlays()[0]->OverlayShown());
  const int index = Tray().DataList()[0].Index();
  DropFromTray(0, Cell(index));
  Settle();
  EXPECT_TRUE(Board().IsSolved(index));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
