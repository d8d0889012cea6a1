#include <gtest/gtest.h>

#include "game/PieceManager.h"
#include "tests/engine/EngineFixture.h"

namespace Game = QuirraStudios::QuirraJigsawPuzzle;
using Game::PieceManager;
using Game::PlacedPieceType;

namespace {

using PieceShapesTest = EngineTest;

TEST_F(PieceShapesTest, ImagesAreLoadedOnceAndMissingOnesAreCachedEmpty) {
  const auto fill = PieceManager::GetFillTexture(PlacedPieceType(9));
  ASSERT_TRUE(fill && !fill->IsEmpty());
  EXPECT_EQ(PieceManager::GetFillTexture(PlacedPieceType(9)), fill);
  EXPECT_NE(PieceManager::GetShadowTexture(PlacedPieceType(9)), fill);
  EXPECT_FALSE(PieceManager::GetPuzzlesVectorBoardTexture(20)->IsEmpty());

  const auto missing = PieceManager::GetPuzzlesVectorBoardTexture(7);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->IsEmpty());
  EXPECT_EQ(PieceManager::GetPuzzlesVectorBoardTexture(7), missing);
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
