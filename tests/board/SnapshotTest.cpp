// Restoring and writing the board snapshot: positions as ratios, solved places, the tray of
// what is left, inconsistent stored snapshots, and when the snapshot reaches the store.
#include "game/board/SnapshotRepair.h"
#include "platform/engine/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/board/BoardFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

// Loads hand-made, damaged or just-saved snapshots into a board and checks what the board, the
// tray and the store then hold. Most tests follow one path: build the data, Load it, perhaps drop
// pieces and let them settle, then call OpenStore before reading, so that the answer comes from
// the store and not from memory. The board snapshot is the authority, and the progress count
// follows it. The last two tests call RepairSnapshot directly, without a board.
class Snapshots : public BoardFixture {
 protected:
  // Every place is in exactly one of: solved, one group on the board, the tray.
  void ExpectConsistent(const GameplaySaveData& data, int n) {
    // One tally per place: 0 at the end means a lost piece, 2 a piece held twice.
    std::vector<int> seen(n * n, 0);
    for (int i : data.SolvedIndexes.Items()) {
      // Checked before the increment, which would otherwise write outside the vector. A failed
      // ASSERT leaves this helper only; the calling test goes on.
      ASSERT_TRUE(i >= 0 && i < n * n) << i;
      ++seen[i];
    }
    for (const auto& g : data.OnBoardPieces) {
      EXPECT_TRUE(g.NeighborIndexes.Contains(g.MasterPieceIndex));
      for (int i : g.NeighborIndexes.Items()) {
        ASSERT_TRUE(i >= 0 && i < n * n) << i;
        ++seen[i];
      }
    }
    // The tray is read from the live board, so data has to be that same board's current state.
    for (const auto& p : Tray().DataList()) ++seen[p.Index()];
    for (int i = 0; i < n * n; ++i) EXPECT_EQ(seen[i], 1) << "place " << i;
  }
};

TEST_F(Snapshots, AFreshPuzzleHasEveryPieceInTheTray) {
  Load(Snapshot(6));
  EXPECT_EQ(Tray().DataList().size(), 36u);
  EXPECT_TRUE(Board().OnBoardPieces().empty());
  EXPECT_FLOAT_EQ(m_progress->fillAmount, 0);
  // An unsolved cell shows its overlay without a shadow; a solved one is the other way round.
  for (OverlayPiece* cell : Board().Overlays()) {
    EXPECT_TRUE(cell->OverlayShown());
    EXPECT_FALSE(cell->ShadowShown());
  }
  EXPECT_TRUE(Board().IsPlaying());
}

// At 10 pieces a side and more, 1.1 board ratios lie wholly outside the clipped board: a group
// pulled back only that far could never be seen, touched or finished. It comes back onto an
// edge cell, and the corrected place is written back.
struct FarOffCase {
  // Pieces a side.
  int difficulty;
  // The master's place in board ratios, where the edges are at -1 and 1. In each case at least one
  // axis lies far beyond them.
  Vector2Simplify stored;
};
// gtest finds this by argument lookup and prints the case readably in failure messages.
void PrintTo(const FarOffCase& c, std::ostream* os) { *os << c.difficulty << " at " << c.stored.x << ", " << c.stored.y; }

class FarOffGroups : public Snapshots, public ::testing::WithParamInterface<FarOffCase> {};

TEST_P(FarOffGroups, ComeBackWithAPieceOnTheBoardThatATouchFinds) {
  const auto [n, stored] = GetParam();
  GameplaySaveData data = Snapshot(n);
  data.OnBoardPieces.push_back(Group(n + 1, {n + 1, n + 2}, stored));  // second row, 2nd and 3rd column
  Tovrin::Testing::LogCapture log;
  Load(std::move(data));
  // Exactly one line: the pull is reported once and nothing else about this load is worth a
  // message.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("pulled 1 groups back"), std::string::npos) << log.Lines()[0];

  const auto& group = Board().GameplayData().OnBoardPieces.at(0);
  // The 1e30 cases are left out: a float that large cannot hold a difference of one cell, so both
  // members get the same x and neither is the nearer one. They still have to pass the touch check
  // below.
  if (std::fabs(stored.x) < 100) {
    // The member nearest the board lies on the corner cell's centre: the master on the left
    // when the group lay to the right, its right neighbour when it lay to the left.
    const float edge = 1 - 1.0f / n;
    // For 12 a side and x = -4, the edge cell's centre is 1 - 1/12 = 0.9167 and a cell is 2/12
    // wide. The master goes to -0.9167 - 0.1667 = -1.0833, off the board, and its right neighbour
    // lands on -0.9167.
    EXPECT_NEAR(group.RatioPosition.x, stored.x > 0 ? edge : -edge - 2.0f / n, 1e-5);
    // Both members share a row, so the height needs no shift by a cell.
    EXPECT_NEAR(group.RatioPosition.y, stored.y > 0 ? edge : -edge, 1e-5);
  }
  int touchable = 0;
  for (int index : {n + 1, n + 2}) {
    PlacedPiece* piece = OnBoard(index);
    ASSERT_NE(piece, nullptr);
    const Vec2 at = Board().PositionToRatioBoard(piece->Position());
    // A member counts when its centre is inside the board and a touch there finds that very piece,
    // not one lying over it.
    if (std::fabs(at.x) < 1 && std::fabs(at.y) < 1 && Board().GetComponentRaycast<PlacedPiece>(piece->Position()) == piece)
      ++touchable;
  }
  // One is enough, as the other member may hang over the edge.
  EXPECT_GE(touchable, 1);
  // Side 2 is the right one: moving the group back must not undo the join.
  EXPECT_EQ(OnBoard(n + 1)->Neighbors[2], OnBoard(n + 2));

  // No piece was touched, so the corrected place must have been written by the load itself.
  OpenStore();
  const GameplaySaveData written = SaveSystem::LoadPuzzleGameplay(kPuzzle);
  ASSERT_EQ(written.OnBoardPieces.size(), 1u);
  EXPECT_FLOAT_EQ(written.OnBoardPieces[0].RatioPosition.x, group.RatioPosition.x);
  EXPECT_FLOAT_EQ(written.OnBoardPieces[0].RatioPosition.y, group.RatioPosition.y);
}

// A piece centred at 1.1 covers 1.1 - 1/n and up: from 1.0 at 10 a side, so nothing shows, but
// from 0.933 at 6, where a strip still does. Sizes on both sides of that limit are tried, along
// with both directions and values near the end of the float range.
INSTANTIATE_TEST_SUITE_P(EveryDifficulty, FarOffGroups,
                         ::testing::Values(FarOffCase{6, {3, -5}}, FarOffCase{10, {3, -5}}, FarOffCase{12, {-4, 2}},
                                           FarOffCase{15, {3, -5}}, FarOffCase{20, {3, -5}},
                                           FarOffCase{20, {1e30f, 1e30f}}, FarOffCase{8, {-1e30f, 0.2f}}));

// A kill between a release's two commits leaves the progress a drop behind the snapshot.
TEST_F(Snapshots, ProgressThatDisagreesWithTheBoardFollowsTheBoard) {
  GameplaySaveData data = Snapshot(6);
  for (int i : {0, 1, 2}) data.SolvedIndexes.Add(i);
  auto progress = std::make_shared<ProgressSaveData>(kPuzzle, 6);
  // One less than the three solved places above.
  progress->SolvedPieceCount = 2;
  Tovrin::Testing::LogCapture log;
  Load(std::move(data), progress);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("said 2 solved, the board has 3"), std::string::npos) << log.Lines()[0];
  EXPECT_EQ(Board().ProgressData()->SolvedPieceCount, 3);
  // The bar follows the corrected count too, not the stored one.
  EXPECT_FLOAT_EQ(m_progress->fillAmount, 3.0f / 36);
  OpenStore();
  ASSERT_NE(SaveSystem::LoadPuzzleProgress(kPuzzle), nullptr);
  EXPECT_EQ(SaveSystem::LoadPuzzleProgress(kPuzzle)->SolvedPieceCount, 3);
}

TEST_F(Snapshots, AGroupJoinedOverTheBoardsEdgeRestoresWhereItLay) {
  Load(Snapshot(6));
  // 7 lies on the top row (cell 3); 1, its upper neighbour, joins it above the board, so
  // the group's record is placed by a piece one cell beyond the edge.
  DropIndex(7, Cell(3));
  Settle();
  // One cell up puts it in place above 7; the extra tenth of a cell on each axis is an error the
  // join has to absorb.
  DropIndex(1, Cell(3) + Vec2{0.1f, 1.1f} * Side());
  Settle();
  ASSERT_EQ(OnBoard(7)->Neighbors[1], OnBoard(1));
  // A copy, so it stays as it is while the board quits and loads again.
  const GameplaySaveData saved = Board().GameplayData();
  ASSERT_EQ(saved.OnBoardPieces.size(), 1u);
  // Cell 3 is centred at 1 - 1/6 = 0.833, and one cell of 0.333 above it is 1.167. A limit of 1.1
  // on the master alone would therefore push this group down, although 7 lies fully in view.
  ASSERT_GT(saved.OnBoardPieces[0].RatioPosition.y, 1.1f);
  const Vec2 seven = Board().PositionToRatioBoard(OnBoard(7)->Position());
  const Vec2 one = Board().PositionToRatioBoard(OnBoard(1)->Position());

  Board().OnQuit();
  Step();
  Load(saved);
  const Vec2 sevenAgain = Board().PositionToRatioBoard(OnBoard(7)->Position());
  const Vec2 oneAgain = Board().PositionToRatioBoard(OnBoard(1)->Position());
  EXPECT_NEAR(sevenAgain.x, seven.x, 1e-4);
  EXPECT_NEAR(sevenAgain.y, seven.y, 1e-4);
  EXPECT_NEAR(oneAgain.x, one.x, 1e-4);
  EXPECT_NEAR(oneAgain.y, one.y, 1e-4);
  // The record stays the same as well, so repeated restarts cannot make the group creep.
  EXPECT_FLOAT_EQ(Board().GameplayData().OnBoardPieces[0].RatioPosition.y, saved.OnBoardPieces[0].RatioPosition.y);
}

TEST_F(Snapshots, AFullySolvedPuzzleCutsNothingAndShowsEveryOutline) {
  GameplaySaveData data = Snapshot(6);
  for (int i = 0; i < 36; ++i) data.SolvedIndexes.Add(i);
  // The count agrees with the board, so the load has nothing to correct.
  auto progress = std::make_shared<ProgressSaveData>(kPuzzle, 6);
  progress->SolvedPieceCount = 36;
  Load(std::move(data), progress);
  EXPECT_TRUE(Tray().DataList().empty());
  EXPECT_TRUE(Board().OnBoardPieces().empty());
  EXPECT_FLOAT_EQ(m_progress->fillAmount, 1);
  for (OverlayPiece* cell : Board().Overlays()) {
    EXPECT_FALSE(cell->OverlayShown());
    EXPECT_TRUE(cell->ShadowShown());
  }
}

TEST_F(Snapshots, TouchingTheSolvedAreaHighlightsItUntilTheTouchEnds) {
  GameplaySaveData data = Snapshot(6);
  data.SolvedIndexes.Add(0);
  data.SolvedIndexes.Add(1);
  // A loose piece near the path of the finger, to show that a touch begun on the solved area does
  // not pick it up.
  data.OnBoardPieces.push_back(Group(20, {20}, {0, 0}));
  Load(std::move(data));
  const Vec2 pieceAt = OnBoard(20)->Position();
  Touch().InjectDown(0, Cell(0));
  // Enough frames for the highlight to fade in to its alpha of 0.5.
  Step(20);
  // Only cell 0 is touched, yet 1 lights up with it: the highlight covers the solved area.
  for (int i : {0, 1}) {
    EXPECT_TRUE(Board().Overlays()[i]->OverlayShown());
    EXPECT_NEAR(Board().Overlays()[i]->contentImg->color.a, 0.5f, 0.01f);
  }
  // Place 2 is unsolved and must not take the highlight colour.
  EXPECT_FALSE(Board().Overlays()[2]->contentImg->color == OverlayPiece::DarkerColor().WithAlpha(0.5f));
  // The finger wanders to the home cell of piece 20, where a held piece would be solved on
  // release.
  Touch().InjectMove(0, Cell(20));
  Step();
  Touch().InjectUp(0, Cell(20));
  Step(25);
  EXPECT_EQ(OnBoard(20)->Position(), pieceAt);  // nothing moved
  for (int i : {0, 1}) {
    EXPECT_FALSE(Board().Overlays()[i]->OverlayShown());
    EXPECT_TRUE(Board().Overlays()[i]->ShadowShown());
  }
}

TEST_F(Snapshots, TheSnapshotIsWrittenAtTheReleaseBeforeTheFlightEnds) {
  Load(Snapshot(6));
  const int index = Tray().DataList()[0].Index();
  // A fifth of a cell off, close enough for the piece to be drawn into its place.
  DropFromTray(0, Cell(index) + Vec2{0.2f, 0} * Side());
  // Proves that the check comes in time: input is still shut off by the flight. A Settle here
  // would hide a snapshot written only on landing.
  ASSERT_FALSE(m_scene.fade->blocksRaycasts) << "the piece is still flying in";
  OpenStore();
  const GameplaySaveData stored = SaveSystem::LoadPuzzleGameplay(kPuzzle);
  EXPECT_TRUE(stored.SolvedIndexes.Contains(index));
  const auto progress = SaveSystem::LoadPuzzleProgress(kPuzzle);
  ASSERT_NE(progress, nullptr);
  // Both records are written at the release, the progress as well as the board.
  EXPECT_EQ(progress->SolvedPieceCount, 1);
}

TEST_F(Snapshots, QuittingAndReloadingRestoresTheBoardAsOfTheLastRelease) {
  Load(Snapshot(6));
  DropIndex(7, Cell(6));      // lies on a wrong cell
  Settle();
  DropIndex(8, Cell(7));      // joins 7
  Settle();
  DropIndex(0, Cell(0));      // solved
  Settle();
  DropIndex(30, Cell(22) + Vec2{0.1f, 0.1f} * Side());  // lies on cell 22
  Settle();
  // From here 30 is in the finger's hold, and the quit comes before the release. Its last released
  // place, cell 22, is what has to come back.
  Touch().InjectDown(0, OnBoard(30)->Position());  // held but never released: not kept
  Step();
  Touch().InjectMove(0, Cell(3));
  Step();
  Board().OnQuit();
  Step();
  // A release after the quit must not change what was stored.
  Touch().InjectUp(0, Cell(3));
  Step();

  OpenStore();  // a new process
  GameplaySaveData stored = SaveSystem::LoadPuzzleGameplay(kPuzzle);
  auto progress = SaveSystem::LoadPuzzleProgress(kPuzzle);
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->SolvedPieceCount, 1);
  Load(std::move(stored), progress);
  EXPECT_TRUE(Board().IsSolved(0));
  ASSERT_NE(OnBoard(7), nullptr);
  ASSERT_NE(OnBoard(8), nullptr);
  ASSERT_NE(OnBoard(30), nullptr);
  EXPECT_EQ(OnBoard(7)->Neighbors[2], OnBoard(8));
  EXPECT_LT(Vec2::Distance(OnBoard(7)->Position(), Cell(6)), 0.5f);
  EXPECT_LT(Vec2::Distance(OnBoard(8)->Position(), Cell(7)), 0.5f);
  EXPECT_LT(Vec2::Distance(OnBoard(30)->Position(), Cell(22)), 0.5f);
  // 36 less the solved 0 and the three on the board: 7, 8 and 30.
  EXPECT_EQ(Tray().DataList().size(), 32u);
  ExpectConsistent(Board().GameplayData(), 6);
}

struct DamageCase {
  const char* name;
  // Spoils the common starting snapshot in place. A new case has to leave 0 solved and 20 on the
  // board and lead to one warning, since the test checks these for every case.
  std::function<void(GameplaySaveData&)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }


class DamagedSnapshots : public Snapshots, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSnapshots, RestoreKeepsWhatIsConsistentAndTheNextSaveWritesIt) {
  GameplaySaveData data = Snapshot(6);
  data.SolvedIndexes.Add(0);
  data.OnBoardPieces.push_back(Group(7, {7, 8}, {0, 0}));
  data.OnBoardPieces.push_back(Group(20, {20}, {-0.5f, -0.5f}));
  GetParam().damage(data);
  std::vector<std::string> warnings;
  // Keeps warnings that mention the board. The sink holds a reference to the local list, so the
  // old sink is put back right after the load, before any check can leave the test.
  auto previous = Tovrin::Log::SetSink([&](Tovrin::Log::Level level, std::string_view line) {
    if (level >= Tovrin::Log::Level::Warning && line.find("board") != std::string_view::npos) warnings.emplace_back(line);
  });
  Load(std::move(data));
  Tovrin::Log::SetSink(previous);
  // A count that differs from the board has its own message, which says nothing about the repair.
  std::erase_if(warnings, [](const std::string& line) { return line.find("progress follows the board") != std::string::npos; });
  // One warning for the whole repair, even where the damage has three parts.
  EXPECT_EQ(warnings.size(), 1u);
  ExpectConsistent(Board().GameplayData(), 6);
  EXPECT_TRUE(Board().IsSolved(0));
  ASSERT_NE(OnBoard(20), nullptr);

  DropIndex(35, Cell(14));  // any release that held a piece writes the snapshot
  Settle();
  OpenStore();
  GameplaySaveData stored = SaveSystem::LoadPuzzleGameplay(kPuzzle);
  // What was written needs no further repair, so the next start finds nothing to warn about.
  EXPECT_EQ(RepairSnapshot(stored, 6).Changed(), false);
}

// Valid places are 0 to 35. The first case adds 36, just past the end, a negative index and a
// solved index, and should come back as the groups {7, 8} and {20} with 0 solved.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSnapshots,
    ::testing::Values(
        DamageCase{"IndexOutOfRange",
                   [](GameplaySaveData& d) {
                     d.OnBoardPieces[0].NeighborIndexes.Add(36);
                     d.OnBoardPieces[1].NeighborIndexes.Add(-3);
                     d.SolvedIndexes.Add(99);
                   }},
        DamageCase{"IndexInTwoGroups", [](GameplaySaveData& d) { d.OnBoardPieces[1].NeighborIndexes.Add(8); }},
        DamageCase{"SolvedAndInAGroup", [](GameplaySaveData& d) { d.SolvedIndexes.Add(7); }},
        DamageCase{"MasterOutOfRange",
                   [](GameplaySaveData& d) { d.OnBoardPieces.push_back({40, HashSetByList<int32_t>(std::vector<int32_t>{40, 41}), {0.2f, 0.2f}}); }},
        DamageCase{"GroupNotJoinedUp", [](GameplaySaveData& d) { d.OnBoardPieces[0].NeighborIndexes.Add(30); }}),
    [](const auto& info) { return std::string(info.param.name); });

// 100,000 stored solved indexes once took one list erase each: seconds of start-up.
TEST(SnapshotRepairTest, AHugeHostileSnapshotIsRepairedInOnePass) {
  GameplaySaveData data(std::string("p"));
  data.Difficulty = 20;
  std::vector<int32_t> solved;
  for (int i = 0; i < 100000; ++i) solved.push_back(i);
  data.SolvedIndexes = HashSetByList<int32_t>(solved);
  // Each of the 400 places occurs as a group of one 250 times, and each is solved as well.
  for (int g = 0; g < 100000; ++g)
    data.OnBoardPieces.push_back({g % 400, HashSetByList<int32_t>(std::vector<int32_t>{g % 400}), {0, 0}});
  const SnapshotRepairResult result = RepairSnapshot(data, 20);
  // Only 0 to 399 exist on a 20 by 20 board, which leaves 99,600 to drop.
  EXPECT_EQ(result.droppedSolved, 100000 - 400);
  EXPECT_EQ(data.SolvedIndexes.Count(), 400);
  EXPECT_TRUE(data.OnBoardPieces.empty()) << "every piece is solved";
  EXPECT_EQ(result.droppedGroups, 100000);
}

TEST(SnapshotRepairTest, SolvedWinsAndAReplacedMasterKeepsTheGroupInPlace) {
  GameplaySaveData data(std::string("p"));
  data.Difficulty = 6;
  data.SolvedIndexes.Add(7);
  // On 6 a side, 8 is right of 7 and 14 is below 8, so 7 can go without splitting the rest.
  data.OnBoardPieces.push_back({7, HashSetByList<int32_t>(std::vector<int32_t>{7, 8, 14}), {0.1f, 0.3f}});
  const SnapshotRepairResult result = RepairSnapshot(data, 6);
  EXPECT_TRUE(result.Changed());
  // 7 is solved: 8, its right neighbour, now places the group one cell (2/6 ratio) right of 7's
  // place; 14 lies below 8 and stays joined.
  ASSERT_EQ(data.OnBoardPieces.size(), 1u);
  const auto& g = data.OnBoardPieces[0];
  EXPECT_EQ(g.MasterPieceIndex, 8);
  // 0.1 + 0.333 = 0.433. Keeping 7's ratio for the new master would shift the whole group one cell
  // to the left.
  EXPECT_NEAR(g.RatioPosition.x, 0.1f + 2.0f / 6, 1e-5);
  EXPECT_NEAR(g.RatioPosition.y, 0.3f, 1e-5);
  EXPECT_FALSE(g.NeighborIndexes.Contains(7));
  EXPECT_TRUE(g.NeighborIndexes.Contains(14));
  // A second repair changes nothing: the first result already keeps every rule.
  EXPECT_FALSE(RepairSnapshot(data, 6).Changed());
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
