#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/board/GameplaceController.h"
#include "game/PieceCutter.h"
#include "game/PieceManager.h"
#include "platform/engine/Time.h"
#include "shell/SimpleTaskExecutor.h"
#include "tests/engine/EngineFixture.h"

namespace Game = QuirraStudios::QuirraJigsawPuzzle;
using Game::PlacedPieceData;
using Tovrin::Engine::Texture;
using Tovrin::Engine::Time;
using Tovrin::Utils::Tasks::SimpleTaskExecutor;

namespace {

Tovrin::PixelBuffer GradientPicture(int width, int height) {
  Tovrin::PixelBuffer picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.At(x, y) = {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x ^ y), 255};
  return picture;
}

class SplitTextureTest : public EngineTest {
 protected:
  struct Outcome {
    uint64_t framesUntilCallback;
    std::vector<PlacedPieceData> pieces;
  };

  // Starts the cutting on the task runner and steps frames until the hand-over.
  Outcome Split(const Tovrin::PixelBuffer& pixels, int size, std::vector<bool> mark) {
    // The picture lives on the GPU only, as a loaded puzzle picture does.
    auto picture = Texture::FromPixels(pixels);
    picture->Upload();
    const uint64_t start = Time::FrameCount();
    std::optional<Outcome> outcome;
    SimpleTaskExecutor::RunCoroutine(Game::GameplaceController::SplitTexture(
        picture, size, std::move(mark),
        [&](std::vector<PlacedPieceData> pieces) { outcome = Outcome{Time::FrameCount() - start, std::move(pieces)}; }));
    EXPECT_TRUE(engine->StepUntil([&] { return outcome.has_value(); }, 100));
    return outcome ? std::move(*outcome) : Outcome{};
  }

  static std::vector<int> Indices(const std::vector<PlacedPieceData>& pieces) {
    std::vector<int> indices;
    for (const auto& p : pieces) indices.push_back(p.Index());
    return indices;
  }
};

struct PacingCase {
  const char* name;
  std::vector<int> marked;
  uint64_t frames;  // copy frame, a frame per block of five that has an unmarked multiple of 5, hand-over frame
  std::vector<int> cut;
};

void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.name; }

class SplitTexturePacing : public SplitTextureTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(SplitTexturePacing, WaitsOnlyAtUnmarkedMultiplesOfFive) {
  const PacingCase& c = GetParam();
  std::vector<bool> mark(9, false);
  for (int i : c.marked) mark[i] = true;
  const Outcome outcome = Split(GradientPicture(30, 30), 3, mark);
  EXPECT_EQ(outcome.framesUntilCallback, c.frames);
  EXPECT_EQ(Indices(outcome.pieces), c.cut);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, SplitTexturePacing,
    ::testing::Values(PacingCase{"NoneMarked", {}, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                      // only index 5 would have caused a wait: piece 6 comes in the frame of piece 4
                      PacingCase{"FiveMarkedSixNot", {5}, 3, {0, 1, 2, 3, 4, 6, 7, 8}},
                      PacingCase{"FirstBlockMarked", {0, 1, 2, 3, 4}, 3, {5, 6, 7, 8}},
                      PacingCase{"AllMarked", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpanCase {
  int index;
  int left, bottom, width, height;  // in pixels of the 100 x 60 picture, worked out by hand
};

TEST_F(SplitTextureTest, PiecesShareOneReadableCopyOfThePictureAndCarryTheirSpans) {
  const Tovrin::PixelBuffer pixels = GradientPicture(100, 60);  // not square: rectangular pieces
  const Outcome outcome = Split(pixels, 4, std::vector<bool>(16, false));
  ASSERT_EQ(outcome.pieces.size(), 16u);
  const Tovrin::Engine::TexturePtr shared = outcome.pieces.front().Picture();
  ASSERT_TRUE(shared && shared->Pixels()) << "read back once from the GPU";
  EXPECT_TRUE(shared->Pixels()->pixels == pixels.pixels);
  for (const PlacedPieceData& piece : outcome.pieces) {
    EXPECT_EQ(piece.Type(), Game::PieceManager::GetPieceType(piece.Index(), 4));
    EXPECT_EQ(piece.Picture(), shared) << "piece " << piece.Index() << " keeps no pixels of its own";
  }
  // Cells of 25 x 15; a side with a neighbour reaches half a cell into it, both ends included.
  for (const SpanCase& c : {SpanCase{0, 0, 37, 38, 23},     // top-left: flat left and top
                            SpanCase{5, 12, 22, 51, 31},    // inside: half a cell over every side
                            SpanCase{15, 62, 0, 38, 23}}) {  // bottom-right: flat right and bottom
    SCOPED_TRACE(c.index);
    const Tovrin::Engine::Rect r = outcome.pieces[c.index].Region();
    EXPECT_FLOAT_EQ(r.x * 100, c.left);
    EXPECT_FLOAT_EQ(r.y * 60, c.bottom);
    EXPECT_FLOAT_EQ(r.width * 100, c.width);
    EXPECT_FLOAT_EQ(r.height * 60, c.height);
  }
}

TEST_F(SplitTextureTest, AReadablePictureIsSharedAsItIsWithoutACopy) {
  auto picture = Texture::FromPixels(GradientPicture(30, 30));
  std::optional<std::vector<PlacedPieceData>> received;
  SimpleTaskExecutor::RunCoroutine(Game::GameplaceController::SplitTexture(
      picture, 3, std::vector<bool>(9, false), [&](std::vector<PlacedPieceData> pieces) { received = std::move(pieces); }));
  ASSERT_TRUE(engine->StepUntil([&] { return received.has_value(); }, 20));
  ASSERT_EQ(received->size(), 9u);
  for (const PlacedPieceData& piece : *received) EXPECT_EQ(piece.Picture(), picture);
}

TEST_F(SplitTextureTest, AMissingPictureStillHandsOverTransparentPieces) {
  std::optional<std::vector<PlacedPieceData>> received;
  SimpleTaskExecutor::RunCoroutine(Game::GameplaceController::SplitTexture(
      nullptr, 2, std::vector<bool>(4, false), [&](std::vector<PlacedPieceData> pieces) { received = std::move(pieces); }));
  ASSERT_TRUE(engine->StepUntil([&] { return received.has_value(); }, 20));
  EXPECT_EQ(received->size(), 4u);
}

}  // namespace
