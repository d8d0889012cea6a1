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

TEST_F(BoardDrawingTest, APlaceSolvedDuringPlayShowsThePictureThereAndTheRestStaysDark) {
  LoadGreen(Snapshot(6));
  auto at = [&](const std::optional<Tovrin::PixelBuffer>& frame, int index) {
    const Vec2 p = Cell(index);
    return frame->At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  const int index = 14;
  DropIndex(index, Cell(index));
  Settle();
  ASSERT_FALSE(m_scene.overlays->darkness->IsDark(index));
  auto frame = m_engine->Screenshot();
  ASSERT_TRUE(frame);
  EXPECT_GT(at(frame, index).g, 200) << "the picture in the solved place";
  for (int i = 0; i < 36; ++i)
    if (i != index) EXPECT_LT(at(frame, i).g, 60) << "place " << i << " stays dark";
}

// The flash is drawn from the half-size white silhouette: white over the place at its height,
// gone after it, in the place's shape (its middle flashes, a neighbour's middle does not).
TEST_F(BoardDrawingTest, ASolvedPlaceFlashesWhiteInItsShapeAndThenShowsThePicture) {
  LoadGreen(Snapshot(6));
  const int index = 14;
  DropIndex(index, Cell(index));
  auto pixel = [&](int i) {
    auto frame = m_engine->Screenshot();
    const Vec2 p = Cell(i);
    return frame ? frame->At(static_cast<int>(p.x), static_cast<int>(p.y)) : Rgba32{};
  };
  // The piece flies in (0.2 s), then the flash rises for 0.2 s: look near its height.
  Rgba32 brightest{};
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    const Rgba32 p = pixel(index);
    if (p.r + p.b > brightest.r + brightest.b) brightest = p;
    EXPECT_LT(pixel(index + 1).r, 80) << "the neighbour does not flash, frame " << frame;
  }
  EXPECT_GT(brightest.r, 180) << "white over the green picture";
  EXPECT_GT(brightest.b, 180);
  Settle();
  const Rgba32 after = pixel(index);
  EXPECT_LT(after.r, 30);
  EXPECT_GT(after.g, 200);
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

// A piece shows its own span of the picture through its shape: the picture is a gradient
// (red = 2x, green = 2y over 120 x 120 pixels, blue 90), so each point of a piece has one
// colour worked out by hand from where it lies in its piece. On a 3 x 3 board cells are 40
// pixels; the middle piece spans 20..100 both ways, the top-left one 0..60 across and 60..120 up.
TEST_F(BoardDrawingTest, APieceShowsItsSpanOfThePictureAtItsTabsAndFlatEdgesAndNothingInItsSockets) {
  GameplaySaveData data = Snapshot(3);
  data.OnBoardPieces.push_back(Group(4, {4}, {-0.5f, -0.5f}));
  data.OnBoardPieces.push_back(Group(0, {0}, {0.5f, 0.5f}));
  Load(std::move(data));
  auto frame = m_engine->Screenshot();
  ASSERT_TRUE(frame);
  const float side = Side();
  struct Point {
    const char* where;
    int index;
    Vec2 cell;                  // from the piece's centre, in cells (right, up)
    float pictureX, pictureY;   // the picture's pixel position there; negative: no picture
  };
  // Middle piece (tabs left and right, sockets top and bottom): its content maps the two-cell
  // square onto 81 pixels from 20. Top-left piece: the square's flat-cut three quarters map
  // onto 61 pixels from 0 across and from 60 up.
  const Point points[] = {
      {"middle piece's centre", 4, {0, 0}, 20 + 0.5f * 81, 20 + 0.5f * 81},
      {"its right tab", 4, {0.62f, 0}, 20 + 0.81f * 81, 20 + 0.5f * 81},
      {"its left tab", 4, {-0.62f, 0}, 20 + 0.19f * 81, 20 + 0.5f * 81},
      {"its top socket", 4, {0, 0.3f}, -1, -1},
      {"its bottom socket", 4, {0, -0.3f}, -1, -1},
      {"inside the corner's flat left edge", 0, {-0.45f, 0}, 61 * 0.05f / 1.5f, 60 + 61 * 1.0f / 1.5f},
      {"inside its flat top edge", 0, {0, 0.45f}, 61 * 0.5f / 1.5f, 60 + 61 * 1.45f / 1.5f},
      {"outside its flat left edge", 0, {-0.56f, 0}, -1, -1},
      {"its right tab", 0, {0.62f, 0}, 61 * 1.12f / 1.5f, 60 + 61 * 1.0f / 1.5f},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(std::string(p.where) + " of piece " + std::to_string(p.index));
    PlacedPiece* piece = OnBoard(p.index);
    ASSERT_TRUE(piece);
    const Vec2 at = piece->Position() + p.cell * side;
    const Rgba32 seen = frame->At(static_cast<int>(at.x), static_cast<int>(at.y));
    if (p.pictureX < 0) {
      EXPECT_GT(std::abs(seen.b - 90), 20) << "the picture shows where the piece has no shape";
      continue;
    }
    // Pixel i holds 2i at its centre (i + 0.5); between centres the colour runs straight.
    EXPECT_NEAR(seen.r, 2 * (p.pictureX - 0.5f), 6);
    EXPECT_NEAR(seen.g, 2 * (p.pictureY - 0.5f), 6);
    EXPECT_NEAR(seen.b, 90, 3);
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
