/*
 * Checks the arithmetic that a square board rests on: flat indices against rows and columns,
 * neighbours, the type of piece each cell gets, and the rewards by difficulty. The corner cases
 * pin exact type numbers for three sizes, while the sweep over the difficulties checks how
 * adjoining pieces relate. The tests share no state and need no engine.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/DifficultyManager.h"
#include "game/PieceIndexHelper.h"
#include "game/PieceManager.h"

namespace Game = QuirraStudios::QuirraJigsawPuzzle;
using Game::PieceManager;

namespace {

TEST(PieceIndexHelperTest, FlatAndGridIndicesRoundTrip) {
  for (int size : {6, 15, 20}) {
    for (int index = 0; index < size * size; ++index) {
      const auto [row, col] = Game::PieceIndexHelper::FlatIndexToGridIndex(index, size);
      EXPECT_EQ(row, index / size);
      EXPECT_EQ(col, index % size);
      EXPECT_EQ(Game::PieceIndexHelper::GridIndexToFlatIndex(row, col, size), index);
    }
  }
  EXPECT_EQ(Game::OppositeDirection(Game::NeighbourDirection::Left), Game::NeighbourDirection::Right);
  EXPECT_EQ(Game::OppositeDirection(Game::NeighbourDirection::Down), Game::NeighbourDirection::Up);
}

// On a 3 x 3 board (indexes row by row): left, up, right, down of each piece; -1 off the edge.
TEST(PieceIndexHelperTest, NeighboursStopAtTheBoardsEdge) {
  // Columns follow Slot(). The flat index alone does not show a side edge: piece 2 has -1 to its
  // right although index 3 exists, because 3 starts the next row.
  const int expected[9][4] = {{-1, -1, 1, 3}, {0, -1, 2, 4}, {1, -1, -1, 5}, {-1, 0, 4, 6}, {3, 1, 5, 7},
                              {4, 2, -1, 8},  {-1, 3, 7, -1}, {6, 4, 8, -1}, {7, 5, -1, -1}};
  for (int index = 0; index < 9; ++index)
    for (Game::NeighbourDirection d : Game::kNeighbourDirections)
      EXPECT_EQ(Game::PieceIndexHelper::NeighbourIndex(index, d, 3), expected[index][Game::Slot(d)])
          << index << " towards " << Game::Slot(d);
}

struct CornerCase {
  int size;
  int topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const CornerCase& c, std::ostream* os) { *os << "size " << c.size; }

class CornerTypes : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerTypes, FollowTheParityOfTheGrid) {
  const CornerCase c = GetParam();
  const int last = c.size - 1;
  EXPECT_EQ(ToInt(PieceManager::GetPieceType(0, 0, c.size)), c.topLeft);
  EXPECT_EQ(ToInt(PieceManager::GetPieceType(0, last, c.size)), c.topRight);
  EXPECT_EQ(ToInt(PieceManager::GetPieceType(last, 0, c.size)), c.bottomLeft);
  EXPECT_EQ(ToInt(PieceManager::GetPieceType(last, last, c.size)), c.bottomRight);
  EXPECT_EQ(PieceManager::GetPieceType(c.size * c.size - 1, c.size), PieceManager::GetPieceType(last, last, c.size));
}

// With side 15 the last index is 14, so row + col is even in all four corners. With side 10 it is
// 9, so top right and bottom left turn odd and change from 57 to 54 and from 201 to 198.
INSTANTIATE_TEST_SUITE_P(Difficulties, CornerTypes,
                         ::testing::Values(CornerCase{15, 89, 57, 201, 169}, CornerCase{10, 89, 54, 198, 169},
                                           CornerCase{6, 89, 54, 198, 169}));

TEST(PieceTypeTest, SixteenTypesOccurOverTheDifficultiesAndTabsMeetSockets) {
  using Game::HasFlag;
  using Game::PlacedPieceType;
  std::set<int> seen;
  for (int size : Game::DifficultyManager::Difficulties()) {
    for (int row = 0; row < size; ++row) {
      for (int col = 0; col < size; ++col) {
        const PlacedPieceType type = PieceManager::GetPieceType(row, col, size);
        seen.insert(ToInt(type));
        // EXPECT_NE demands that exactly one side of a joint is convex. Looking right and down is
        // enough: the left and upper joints were compared when the loop stood on those neighbours.
        if (col + 1 < size) {  // my right side against my right neighbour's left side
          const PlacedPieceType right = PieceManager::GetPieceType(row, col + 1, size);
          EXPECT_NE(HasFlag(type, PlacedPieceType::ConvexHorizontal), HasFlag(right, PlacedPieceType::ConvexHorizontal));
        }
        if (row + 1 < size) {
          const PlacedPieceType below = PieceManager::GetPieceType(row + 1, col, size);
          EXPECT_NE(HasFlag(type, PlacedPieceType::ConvexVertical), HasFlag(below, PlacedPieceType::ConvexVertical));
        }
      }
    }
  }
  // Equality fails both ways: on a listed type that no board produces and on a produced type
  // missing from the list.
  EXPECT_EQ(seen, std::set<int>(std::begin(Game::kAllPieceTypeValues), std::end(Game::kAllPieceTypeValues)));
}

TEST(DifficultyManagerTest, TableAndRewards) {
  const auto difficulties = Game::DifficultyManager::Difficulties();
  EXPECT_EQ(std::vector<int>(difficulties.begin(), difficulties.end()), (std::vector<int>{6, 8, 10, 12, 15, 20}));
  const int coins[] = {7, 15, 30, 50, 85, 200};
  const int stars[] = {2, 4, 10, 16, 25, 50};
  // Rewards match by position, so a new difficulty needs an entry in both arrays: 12 is at
  // position 3 and gives 50 coins and 16 stars.
  for (size_t i = 0; i < difficulties.size(); ++i) {
    EXPECT_EQ(Game::DifficultyManager::GetBonusCoinAmount(difficulties[i]), coins[i]);
    EXPECT_EQ(Game::DifficultyManager::GetBonusStarAmount(difficulties[i]), stars[i]);
  }
  EXPECT_EQ(Game::DifficultyManager::GetBonusCoinAmount(7), 0);
  EXPECT_EQ(Game::DifficultyManager::GetBonusStarAmount(7), 0);
}

}  // namespace
