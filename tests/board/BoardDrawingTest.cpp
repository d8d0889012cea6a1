// What the board shows, pixel by pixel: the silhouettes of a fresh board cover the picture
// without a seam, a solved place shows it, and masked pieces draw at any placement (the
// large pieces of a two-a-side board at the board's edge and on their way out of the tray).
#include <cmath>

#include "BoardFixture.h"
#include "game/board/BoardDarkness.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using Tovrin::Rgba32;

class BoardDrawingTest : public BoardFixture {
 protected:
  // A picture of one colour no silhouette has, so any of it seen is a seam.
  static Tovrin::Engine::TexturePtr Green() {
    return Tovrin::Engine::Texture::FromPixels(Tovrin::PixelBuffer(240, 240, {0, 255, 0, 255}));
  }
  void LoadGreen(GameplaySaveData data) {
    const int n = data.Difficulty;
    bool ready = false;
    Board().LoadGameplay(Green(), std::move(data), std::make_shared<ProgressSaveData>(kPuzzle, n), 0, 0,
                         [&] { ready = true; });
    ASSERT_TRUE(m_engine->StepUntil([&] { return ready; }, 600));
    Step(3);
  }
  // The board's pixels, a pixel inside its edge (where the picture's rounded corners blend).
  Tovrin::Engine::Rect BoardPixels() const {
    auto c = m_scene.boardView->WorldCorners();
    return {std::ceil(c[0].x) + 1, std::ceil(c[0].y) + 1, std::floor(c[2].x - c[0].x) - 3, std::floor(c[2].y - c[0].y) - 3};
  }
};

TEST_F(BoardDrawingTest, AFreshBoardShowsNoPicturePixelThroughTheSilhouettes) {
  // The tablet shows the board at a fractional size: its darkness layer is drawn pixel for pixel.
  struct Case {
    Tovrin::DeviceProfile device;
    int n;
  };
  for (const Case& c : {Case{Tovrin::DeviceProfile::Phone(), 6}, Case{Tovrin::DeviceProfile::Phone(), 20},
                        Case{Tovrin::DeviceProfile::Tablet(), 6}, Case{Tovrin::DeviceProfile::Tablet(), 20}}) {
    const int n = c.n;
    SCOPED_TRACE(c.device.name);
    MakeBoard(c.device);
    LoadGreen(Snapshot(n));
    auto frame = m_engine->Screenshot();
    ASSERT_TRUE(frame);
    const Rgba32 dark{0x2B, 0x2D, 0x33, 255};
    const Tovrin::Engine::Rect r = BoardPixels();
    int seen = 0;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
      for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) {
        const Rgba32 p = frame->At(x, y);
        if (std::abs(p.g - dark.g) > 2 || std::abs(p.r - dark.r) > 2) ++seen;
      }
    EXPECT_EQ(seen, 0) << "picture pixels seen through a fresh board at " << n << " a side";
  }
}

TEST_F(BoardDrawingTest, ASolvedPlaceShowsThePictureAndItsNeighboursStayDark) {
  GameplaySaveData data = Snapshot(6);
  data.SolvedIndexes.Add(14);
  LoadGreen(std::move(data));
  auto frame = m_engine->Screenshot();
  ASSERT_TRUE(frame);
  auto at = [&](int index) {
    const Vec2 p = Cell(index);
    return frame->At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_GT(at(14).g, 200) << "the picture in the solved place";
  for (int neighbour : {8, 13, 15, 20}) EXPECT_LT(at(neighbour).g, 60) << neighbour;
  EXPECT_TRUE(m_scene.overlays->darkness->IsDark(13));
  EXPECT_FALSE(m_scene.overlays->darkness->IsDark(14));
}

TEST_F(BoardDrawingTest, LargePiecesDrawAtTheBoardsEdgeAndOnTheirWayOutOfTheTray) {
  GameplaySaveData data = Snapshot(2);
  data.OnBoardPieces.push_back(Group(0, {0}, {-0.945f, 0}));
  LoadGreen(std::move(data));
  ASSERT_TRUE(m_engine->Screenshot());
  // Every frame of a pull from the tray, growing, across the board's edge.
  const Vec2 slot = TraySlot(0);
  Touch().InjectDown(0, slot);
  Step();
  for (int i = 1; i <= 20; ++i) {
    Touch().InjectMove(0, slot + Vec2{-10.0f * i + 0.37f * i, 37.3f * i});
    Step();
    ASSERT_TRUE(m_engine->Screenshot());
  }
  Touch().InjectUp(0, slot + Vec2{-150, 700});
  Step();
  Settle();
  ASSERT_TRUE(m_engine->Screenshot());
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
