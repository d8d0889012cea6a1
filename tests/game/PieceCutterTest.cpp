#include <gtest/gtest.h>

#include "game/PieceCutter.h"
#include "game/PieceManager.h"

namespace Game = QuirraStudios::QuirraJigsawPuzzle;
using Game::PieceSpan;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {

// Every pixel tells where it came from, and none is transparent.
PixelBuffer CoordinatePicture(int width, int height) {
  PixelBuffer picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.At(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(y),
                          static_cast<uint8_t>(1 + (y >> 8))};
  return picture;
}

bool IsTransparent(Rgba32 p) { return p == Rgba32{}; }

struct SpanCase {
  const char* name;
  int width, height, size, row, col;
  PieceSpan expected;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class PieceSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(PieceSpans, MatchTheGrid) {
  const SpanCase c = GetParam();
  const int index = c.row * c.size + c.col;
  EXPECT_EQ(Game::GetPieceSpan(c.width, c.height, c.size, index, Game::PieceManager::GetPieceType(index, c.size)),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PieceSpans,
    ::testing::Values(
        // x 350..550, y 550..750
        SpanCase{"Interior", 1000, 1000, 10, 3, 4, {350, 550, 201, 201}},
        // x 0..150, y 850..1000: the top row lies above the picture
        SpanCase{"TopLeftCorner", 1000, 1000, 10, 0, 0, {0, 850, 151, 151}},
        // the strip beyond pixel 1000 belongs to no cell; the right column still ends at x = 1000
        SpanCase{"SideNotAMultiple", 1001, 1001, 10, 5, 9, {850, 350, 151, 201}},
        SpanCase{"NonSquare", 1000, 600, 10, 4, 4, {350, 270, 201, 121}},
        // odd half cells: a start on a half pixel moves down to the whole pixel
        SpanCase{"HalfPixelStart", 45, 45, 3, 1, 1, {7, 7, 31, 31}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutPiecePixelsTest, InteriorPieceCopiesItsSpanExactly) {
  const PixelBuffer picture = CoordinatePicture(1000, 1000);
  const PixelBuffer piece = Game::CutPiecePixels(picture, 10, 34);
  ASSERT_EQ(piece.width, 201);
  ASSERT_EQ(piece.height, 201);
  for (int y : {0, 100, 200})
    for (int x : {0, 57, 200}) EXPECT_EQ(piece.At(x, y), picture.At(350 + x, 550 + y));
}

TEST(CutPiecePixelsTest, TopLeftCornerHasATransparentTopRow) {
  const PixelBuffer picture = CoordinatePicture(1000, 1000);
  const PixelBuffer piece = Game::CutPiecePixels(picture, 10, 0);
  ASSERT_EQ(piece.height, 151);
  for (int x = 0; x < piece.width; ++x) ASSERT_TRUE(IsTransparent(piece.At(x, 150))) << x;
  EXPECT_EQ(piece.At(0, 149), picture.At(0, 999));
  EXPECT_EQ(piece.At(150, 0), picture.At(150, 850));
}

TEST(CutPiecePixelsTest, PastTheRightEdgeIsTransparentNotTheNextRow) {
  const PixelBuffer picture = CoordinatePicture(1000, 1000);
  const PixelBuffer piece = Game::CutPiecePixels(picture, 10, 5 * 10 + 9);  // right column
  ASSERT_EQ(piece.width, 151);
  for (int y = 0; y < piece.height; ++y) {
    ASSERT_TRUE(IsTransparent(piece.At(150, y))) << "row " << y;  // x = 1000 is outside
    ASSERT_EQ(piece.At(149, y), picture.At(999, 350 + y));
  }
}

TEST(CutPiecePixelsTest, ASideThatIsNotAMultipleReadsUpToItsCellsEdge) {
  const PixelBuffer picture = CoordinatePicture(1001, 1001);
  const PixelBuffer piece = Game::CutPiecePixels(picture, 10, 9);  // top-right corner
  ASSERT_EQ(piece.width, 151);
  ASSERT_EQ(piece.height, 151);
  // x = 1000 and y = 1000 exist in this picture, so nothing is transparent
  EXPECT_EQ(piece.At(150, 150), picture.At(1000, 1000));
  EXPECT_EQ(piece.At(0, 0), picture.At(850, 850));
}

TEST(CutPiecePixelsTest, AnEmptyPictureGivesTransparentPiecesWithoutReading) {
  const PixelBuffer piece = Game::CutPiecePixels(PixelBuffer{}, 4, 5);
  ASSERT_FALSE(piece.pixels.empty());
  for (const Rgba32& p : piece.pixels) ASSERT_TRUE(IsTransparent(p));
}

// The cut pixel by pixel, as the rule reads: the source is the flat index (B + y) * W + (L + x)
// into the bottom-up pixels, transparent outside the picture and past the right edge of a row.
PixelBuffer CutByTheRule(const PixelBuffer& picture, int size, int index) {
  const auto type = Game::PieceManager::GetPieceType(index, size);
  const PieceSpan span = Game::GetPieceSpan(picture.width, picture.height, size, index, type);
  PixelBuffer piece(span.width, span.height);
  for (int y = 0; y < span.height; ++y)
    for (int x = 0; x < span.width; ++x) {
      const long long column = span.left + x;
      const long long s = static_cast<long long>(span.bottom + y) * picture.width + column;
      if (column < picture.width && s >= 0 && s < static_cast<long long>(picture.pixels.size()))
        piece.At(x, y) = picture.pixels[static_cast<size_t>(s)];
    }
  return piece;
}

struct PictureCase {
  const char* name;
  int width, height, size;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class CutEveryPiece : public ::testing::TestWithParam<PictureCase> {};

TEST_P(CutEveryPiece, AsTheRuleReads) {
  const PictureCase c = GetParam();
  const PixelBuffer picture = CoordinatePicture(c.width, c.height);
  for (int index = 0; index < c.size * c.size; ++index) {
    const PixelBuffer piece = Game::CutPiecePixels(picture, c.size, index);
    const PixelBuffer expected = CutByTheRule(picture, c.size, index);
    ASSERT_EQ(piece.width, expected.width) << "piece " << index;
    ASSERT_EQ(piece.height, expected.height) << "piece " << index;
    ASSERT_GE(piece.width, 1) << "piece " << index;
    ASSERT_GE(piece.height, 1) << "piece " << index;
    ASSERT_TRUE(piece.pixels == expected.pixels) << "piece " << index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CutEveryPiece,
    ::testing::Values(PictureCase{"Twenty_On_1024", 1024, 1024, 20},  // cells of 51, a 4-pixel strip left over
                      PictureCase{"OddSides", 1001, 999, 10}, PictureCase{"Wide", 300, 120, 6},
                      PictureCase{"OddDifficulty", 100, 100, 15},
                      PictureCase{"NarrowerThanTheGrid", 7, 5, 20},  // cells of no width at all
                      PictureCase{"OnePixel", 1, 1, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
