#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/PieceManager.h"
#include "tests/engine/EngineFixture.h"

namespace Game = QuirraStudios::QuirraJigsawPuzzle;
using Game::PieceManager;
using Game::PlacedPieceType;

namespace {

class PieceShapesTest : public EngineTest {
 protected:
  // Frames with a little real time for the decoding worker, until the picture has arrived.
  bool Arrives(const Tovrin::Engine::Texture& texture) {
    for (int i = 0; i < 4000 && texture.IsEmpty(); ++i) {
      engine->StepFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return !texture.IsEmpty();
  }
};

TEST_F(PieceShapesTest, ImagesAreLoadedOnceAndMissingOnesAreCachedEmpty) {
  const auto fill = PieceManager::GetFillTexture(PlacedPieceType(9));
  ASSERT_TRUE(fill && !fill->IsEmpty());
  EXPECT_EQ(PieceManager::GetFillTexture(PlacedPieceType(9)), fill);
  EXPECT_NE(PieceManager::GetShadowTexture(PlacedPieceType(9)), fill);

  const auto missing = PieceManager::GetPuzzlesVectorBoardTexture(7);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->IsEmpty());
  EXPECT_EQ(PieceManager::GetPuzzlesVectorBoardTexture(7), missing);
}

// A board outline is decoded off the main thread and appears a few frames after it is asked
// for; it is kept while something holds it and made again when asked after it was let go.
TEST_F(PieceShapesTest, AnOutlineAppearsLaterIsSharedWhileHeldAndIsMadeAgainAfterItWasLetGo) {
  auto outline = PieceManager::GetPuzzlesVectorBoardTexture(20);
  ASSERT_TRUE(outline);
  EXPECT_TRUE(outline->IsEmpty()) << "no frame waits for the decoding";
  ASSERT_TRUE(Arrives(*outline));
  EXPECT_EQ(outline->Width(), 1024);  // the packaged picture's size
  EXPECT_EQ(outline->Height(), 1024);
  EXPECT_TRUE(outline->IsReadable()) << "read by the masks that clip it, never uploaded";
  EXPECT_EQ(PieceManager::GetPuzzlesVectorBoardTexture(20), outline);

  const std::weak_ptr<Tovrin::Engine::Texture> old = outline;
  outline.reset();
  EXPECT_TRUE(old.expired()) << "nothing but its holders keeps it";
  auto again = PieceManager::GetPuzzlesVectorBoardTexture(20);
  ASSERT_TRUE(again);
  ASSERT_TRUE(Arrives(*again));
  EXPECT_EQ(again->Width(), 1024);
}

// Every shape image covers a square of twice the cell, so a neighbour's image is
// shifted by one cell, half the image. Across a shared side the two silhouettes'
// coverage must add up to a whole: a tab fills its neighbour's socket exactly.
struct Neighbours {
  int first, second;  // flat indices in a 6 x 6 grid
  bool sideBySide;    // else the second lies below the first
};

int WorstCoverageError(const Tovrin::PixelBuffer& a, const Tovrin::PixelBuffer& b, bool sideBySide) {
  const int side = a.width, cell = side / 2;
  int worst = 0;
  // Only the band through the middle of the shared side: elsewhere other neighbours' tabs reach in.
  for (int along = cell - cell / 10; along <= cell + cell / 10; ++along) {
    for (int across = 0; across < side - cell; ++across) {
      // Rows are bottom-up, so the piece below sits one cell lower in its own image.
      const int sum = sideBySide ? a.At(cell + across, along).a + b.At(across, along).a
                                 : a.At(along, across).a + b.At(along, cell + across).a;
      worst = std::max(worst, std::abs(sum - 255));
    }
  }
  return worst;
}

TEST_F(PieceShapesTest, NeighbouringSilhouettesTileWithoutGapsOrOverlaps) {
  for (const Neighbours n : {Neighbours{0, 1, true}, {1, 2, true}, {7, 8, true}, {0, 6, false}, {1, 7, false}, {8, 14, false}}) {
    const auto a = PieceManager::GetFillTexture(PieceManager::GetPieceType(n.first, 6))->MakeReadableCopy();
    const auto b = PieceManager::GetFillTexture(PieceManager::GetPieceType(n.second, 6))->MakeReadableCopy();
    ASSERT_TRUE(a && b && a->Pixels() && b->Pixels());
    ASSERT_EQ(a->Width(), b->Width());
    EXPECT_LE(WorstCoverageError(*a->Pixels(), *b->Pixels(), n.sideBySide), 1) << n.first << " and " << n.second;
  }
}

}  // namespace
