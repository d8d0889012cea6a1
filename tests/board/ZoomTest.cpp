// The zoomable board view: zoom limits by difficulty, zooming around the pointer, and the
// push-back that keeps the viewport covered when zooming out.
#include "tests/board/BoardFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

struct LimitCase {
  int difficulty;
  float maxZoom;
};
// GoogleTest finds this overload by argument lookup, so a failed case is reported as "difficulty
// 12" rather than as the raw bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << "difficulty " << c.difficulty; }


class ZoomLimit : public BoardFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ZoomLimit, FollowsTheDifficulty) {
  Board().ResetProperties(Picture(), Snapshot(GetParam().difficulty),
                          std::make_shared<ProgressSaveData>(kPuzzle, GetParam().difficulty), 0, 0);
  EXPECT_FLOAT_EQ(m_scene.pinchable->MaxZoom, GetParam().maxZoom);
  EXPECT_FLOAT_EQ(m_scene.pinchable->MinZoom, 1);
}

// From difficulty 10 up the expected limit is a fifth of the difficulty: 12 gives 2.4 and 15 gives
// 3. Sizes 6 and 8 would come to 1.2 and 1.6 by that rule, but stay at 1. The last argument names
// the cases N6, N8 and so on in place of a running index.
INSTANTIATE_TEST_SUITE_P(Difficulties, ZoomLimit,
                         ::testing::Values(LimitCase{6, 1}, LimitCase{8, 1}, LimitCase{10, 2}, LimitCase{12, 2.4f},
                                           LimitCase{15, 3}, LimitCase{20, 4}),
                         [](const auto& info) { return "N" + std::to_string(info.param.difficulty); });

class Zoom : public BoardFixture {
 protected:
  // Reads the scale the board content has at this frame, so a caller must step frames after a
  // gesture before comparing it with the final zoom.
  float Shown() const { return m_scene.boardContent->localScale().x; }
  // `axis` is the wheel axis the board reads (a tenth per notch).
  void Wheel(float axis, Vec2 at, int frames = 40) {
    // The axis value is turned back into wheel travel before it is injected: at a tenth per notch,
    // an axis of 1 is 10 notches.
    Touch().InjectWheel(axis / Tovrin::Engine::Input::kWheelAxisPerNotch, at);
    Step(frames);
  }
  // The board covers the whole viewport (no gap inside it).
  void ExpectViewportCovered() {
    // Corner 0 has the smallest x and y and corner 2 the largest, so these two are enough to
    // compare the rectangles. Half a unit is allowed for rounding.
    const auto v = m_scene.boardView->WorldCorners();
    const auto c = m_scene.boardContent->WorldCorners();
    EXPECT_LE(c[0].x, v[0].x + 0.5f);
    EXPECT_LE(c[0].y, v[0].y + 0.5f);
    EXPECT_GE(c[2].x, v[2].x - 0.5f);
    EXPECT_GE(c[2].y, v[2].y - 0.5f);
  }
};

TEST_F(Zoom, TheWheelZoomsAroundThePointerUpToTheLimit) {
  Load(Snapshot(20));
  const Vec2 at = Cell(21);
  // A board ratio does not depend on zoom or pan. Taken before the zoom and mapped back after it,
  // it shows where the same spot of the board has gone.
  const Vec2 ratioBefore = Board().PositionToRatioBoard(at);
  Wheel(1, at);
  EXPECT_NEAR(Shown(), 2, 0.01f);
  // The point under the pointer stays under it.
  const Vec2 stays = Board().RatioBoardToPosition(ratioBefore);
  EXPECT_NEAR(stays.x, at.x, 1.0f);
  EXPECT_NEAR(stays.y, at.y, 1.0f);
  // The expected values fit a factor of 1 plus the axis: 1 * 2 = 2 above, and here 2 * 4 = 8,
  // which is cut to the limit of 4 for difficulty 20.
  Wheel(3, at);
  EXPECT_NEAR(Shown(), 4, 0.01f);
}

TEST_F(Zoom, AtDifficultySixTheBoardDoesNotZoom) {
  Load(Snapshot(6));
  // The upper limit at this difficulty is 1, the same as the lower one, so even a strong turn of
  // the wheel leaves the scale exactly at 1.
  Wheel(2, Cell(14));
  EXPECT_FLOAT_EQ(Shown(), 1);
}

TEST_F(Zoom, ZoomingOutNearAnEdgeKeepsTheViewportCovered) {
  Load(Snapshot(20));
  Wheel(3, Cell(0), 60);  // zoomed in around the top-left corner
  ASSERT_NEAR(Shown(), 4, 0.01f);
  Touch().InjectWheel(-0.7f / Tovrin::Engine::Input::kWheelAxisPerNotch, Cell(399));  // out, around the opposite corner
  // Checked at every frame and not just at the end, because a gap could open while the zoom is
  // running and be closed again by the last frame. By the same factor the zoom ends near 4 * 0.3 =
  // 1.2, under the 1.3 asked for below.
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    ExpectViewportCovered();
  }
  EXPECT_LT(Shown(), 1.3f);
}

TEST_F(Zoom, APinchZoomsAndTheBoardDoesNotPanUntilEveryFingerIsUp) {
  Load(Snapshot(20));
  const Vec2 centre = Board().RatioBoardToPosition({0, 0});
  Touch().InjectDown(1, centre + Vec2{-100, 0});
  Touch().InjectDown(2, centre + Vec2{100, 0});
  // This frame lets the fingers be seen 200 apart before they move. They end 400 apart around the
  // same centre, and 400 / 200 is the zoom of 2 expected below.
  Step();
  Touch().InjectMove(1, centre + Vec2{-200, 0});
  Touch().InjectMove(2, centre + Vec2{200, 0});
  Step(40);
  EXPECT_NEAR(Shown(), 2, 0.02f);
  EXPECT_TRUE(m_scene.pinchable->BlockPan());
  Touch().InjectUp(2, centre + Vec2{200, 0});
  Step();
  // Taken after the frame in which the second finger went up. The finger still down then travels
  // 200 to the left and 100 down, which would drag the board if panning came back with the first
  // release.
  const Vec2 before = m_scene.boardContent->Position();
  Touch().InjectMove(1, centre + Vec2{-400, -100});
  Step(5);
  EXPECT_EQ(m_scene.boardContent->Position(), before);
  Touch().InjectUp(1, centre + Vec2{-400, -100});
  Step(2);
  EXPECT_FALSE(m_scene.pinchable->BlockPan());
}

TEST_F(Zoom, APinchWithAFingerOutsideTheBoardDoesNotStart) {
  Load(Snapshot(20));
  const Vec2 centre = Board().RatioBoardToPosition({0, 0});
  Touch().InjectDown(1, centre);
  // The second finger lands on a tray slot, not on the board. The first one then moves by 300,
  // plenty for a visible zoom if the pair had been taken as a pinch.
  Touch().InjectDown(2, TraySlot(0));
  Step();
  Touch().InjectMove(1, centre + Vec2{-300, 0});
  Step(20);
  EXPECT_FALSE(m_scene.pinchable->IsPinching());
  EXPECT_FLOAT_EQ(Shown(), 1);
  Touch().InjectUp(1, centre);
  Touch().InjectUp(2, TraySlot(0));
  Step();
}

TEST_F(Zoom, PiecesKeepTheirBoardPlacesWhenZoomed) {
  GameplaySaveData data = Snapshot(20);
  data.OnBoardPieces.push_back(Group(42, {42}, {0.25f, -0.5f}));
  Load(std::move(data));
  // Zooming around a corner changes both the scale and the offset of the content, so the piece
  // gets a new world position. Converted back to a ratio, it must still give the saved 0.25 and
  // -0.5.
  Wheel(1, Cell(0), 60);
  const Vec2 ratio = Board().PositionToRatioBoard(OnBoard(42)->Position());
  EXPECT_NEAR(ratio.x, 0.25f, 1e-3);
  EXPECT_NEAR(ratio.y, -0.5f, 1e-3);
}

TEST_F(Zoom, DropsJoinAndSnapInBoardCellsAtAnyZoom) {
  Load(Snapshot(10));
  Wheel(1, Board().RatioBoardToPosition({-0.6f, 0.6f}), 60);
  ASSERT_NEAR(Shown(), 2, 0.01f);
  // Piece 11 goes near cell 10 and piece 12 near cell 11, each one cell left of the cell with its
  // own number. The offsets are fractions of a cell side, so the drops have to snap as well as
  // join.
  DropIndex(11, Cell(10) + Vec2{0.2f, 0.1f} * Side());
  Settle();
  DropIndex(12, Cell(11) + Vec2{0.3f, 0} * Side());
  Settle();
  ASSERT_NE(OnBoard(12), nullptr);
  // Piece 12 was dropped on the cell to the right of piece 11, so slot 2 of Neighbors is the
  // right-hand side.
  EXPECT_EQ(OnBoard(11)->Neighbors[2], OnBoard(12));
  ASSERT_EQ(Board().GameplayData().OnBoardPieces.size(), 1u);
  // Stored as board ratios: the same at zoom 1.
  const Vector2Simplify stored = Board().GameplayData().OnBoardPieces[0].RatioPosition;
  // This is the centre of cell 11, where piece 12 was dropped: column 1, row 1 on a board of 10 by
  // 10 that spans -1 to 1. Cells are 0.2 wide, so x is -1 + 0.3 = -0.7 and y is 1 - 0.3 = 0.7.
  EXPECT_NEAR(stored.x, -1 + 3.0f / 10, 1e-3);
  EXPECT_NEAR(stored.y, 1 - 3.0f / 10, 1e-3);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
