// The watermark composition: the source-over rounding against hand-computed pixels, where the
// watermark lands, what is refused, and the built-in watermark itself.
#include <gtest/gtest.h>

#include "economy/download/BlendTextureWithWatermarkHelper.h"
#include "platform/engine/EngineCore.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Tovrin::PixelBuffer;
using Tovrin::Rgba32;
using Helper = BlendTextureWithWatermarkHelper;

bool Logged(const Tovrin::Testing::LogCapture& log, const std::string& part) {
  const auto lines = log.Lines();
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Expected values worked by hand from the straight-alpha source-over with channels as
// fractions of 255, rounded half to even.
TEST(Watermark, SourceOverRoundsToTheNearestByteWithTiesToEven) {
  struct Case {
    const char* what;
    Rgba32 over, under, expected;
  };
  const Case cases[] = {
      {"a clear watermark pixel leaves the picture", {10, 20, 30, 0}, {200, 100, 50, 255}, {200, 100, 50, 255}},
      {"clear over clear is left as it is", {10, 20, 30, 0}, {1, 2, 3, 0}, {1, 2, 3, 0}},
      {"an opaque watermark pixel replaces it", {12, 34, 56, 255}, {200, 100, 50, 128}, {12, 34, 56, 255}},
      // ad = 0: c = 0, ao = as, so the colour is the watermark's and so is the alpha.
      {"a half-clear watermark over nothing keeps its own", {240, 120, 60, 128}, {9, 9, 9, 0}, {240, 120, 60, 128}},
      // as = 128/255 over opaque: r = (200*128 + 100*127)/255 = 150.196 -> 150,
      // g = 255*127/255 = 127, b = 255*128/255 = 128.
      {"half over opaque", {200, 0, 255, 128}, {100, 255, 0, 255}, {150, 127, 128, 255}},
      // as = 0.4, ad = 2/3: c = 0.6 * 2/3 = 0.4, ao = 0.8 (204), each colour the mean of the two:
      // 100.5 -> 100, 101.5 -> 102, 127.5 -> 128.
      {"exact halves go to the even byte", {101, 102, 0, 102}, {100, 101, 255, 170}, {100, 102, 128, 204}},
  };
  for (const Case& c : cases) EXPECT_EQ(Helper::SourceOver(c.over, c.under), c.expected) << c.what;
}

// Watermark pixel i lands on picture pixel (i / 256 + 30) * 1024 + i % 256 + 768, rows from the
// bottom: flush right, its bottom row 30 rows up. Nothing else changes.
TEST(Watermark, LandsFlushRightThirtyRowsUpAndTouchesNothingElse) {
  const Rgba32 ground{10, 20, 30, 255}, ink{250, 240, 230, 255};
  PixelBuffer picture(1024, 1024, ground);
  PixelBuffer mark(256, 2, Rgba32{0, 0, 0, 0});
  mark.pixels[0] = ink;        // row 0, column 0
  mark.pixels[256 + 255] = ink;  // row 1, column 255
  ASSERT_TRUE(Helper::Blend(picture, mark));
  EXPECT_EQ(picture.pixels[30 * 1024 + 768], ink);
  EXPECT_EQ(picture.pixels[31 * 1024 + 1023], ink);
  size_t changed = 0;
  for (const Rgba32& p : picture.pixels) changed += p != ground;
  EXPECT_EQ(changed, 2u);
}

// Pictures and watermarks of the wrong shape are refused whole: nothing is written.
TEST(Watermark, WrongShapesAreRefusedWithoutWriting) {
  Tovrin::Testing::LogCapture log;
  const Rgba32 ground{1, 2, 3, 255};
  struct Case {
    const char* what;
    int pictureW, pictureH, markW, markH;
  };
  const Case cases[] = {
      {"a smaller picture", 1000, 1000, 256, 64},
      {"a wide picture", 1024, 512, 256, 64},
      {"a narrow watermark", 1024, 1024, 255, 64},
      {"a watermark taller than 994 rows", 1024, 1024, 256, 995},
  };
  for (const Case& c : cases) {
    PixelBuffer picture(c.pictureW, c.pictureH, ground);
    const PixelBuffer mark(c.markW, c.markH, Rgba32{255, 255, 255, 255});
    EXPECT_FALSE(Helper::Blend(picture, mark)) << c.what;
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(), [&](Rgba32 p) { return p == ground; })) << c.what;
  }
  EXPECT_TRUE(Logged(log, "watermark:"));
}

class WatermarkOnPictures : public ::testing::Test {
 protected:
  WatermarkOnPictures() {
    Tovrin::Engine::EngineOptions options;
    options.device.width = 270;
    options.device.height = 600;
    engine = std::make_unique<Tovrin::Engine::EngineCore>(options);
    Tovrin::Platform::Services::InstallDesktop(folder.Path(), Tovrin::Platform::Files::AssetsPath(), engine->Device());
  }
  ~WatermarkOnPictures() override {
    engine.reset();
    Tovrin::Platform::Services::Reset();
  }
  Tovrin::Testing::TempFolder folder;
  std::unique_ptr<Tovrin::Engine::EngineCore> engine;
};

// The game's own watermark: 256 wide, at most 994 rows, clear somewhere and inked somewhere.
TEST_F(WatermarkOnPictures, TheBuiltInWatermarkFitsItsPlace) {
  const PixelBuffer* mark = Helper::Watermark();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->width, 256);
  EXPECT_GT(mark->height, 0);
  EXPECT_LE(mark->height, 994);
  EXPECT_TRUE(std::any_of(mark->pixels.begin(), mark->pixels.end(), [](Rgba32 p) { return p.a == 0; }));
  EXPECT_TRUE(std::any_of(mark->pixels.begin(), mark->pixels.end(), [](Rgba32 p) { return p.a > 200; }));
}

// A 1024 picture gets the watermark in its corner only; another size is scaled to 1024 first
// (and logged); no picture gives none.
TEST_F(WatermarkOnPictures, PicturesOfAnySizeComeBackAs1024WithTheWatermarkInTheCorner) {
  Tovrin::Testing::LogCapture log;
  const Rgba32 ground{40, 90, 160, 255};
  for (int side : {1024, 300}) {
    SCOPED_TRACE(side);
    auto source = Tovrin::Engine::Texture::FromPixels(PixelBuffer(side, side, ground));
    auto result = Helper::BlendTexture_1024(source);
    ASSERT_NE(result, nullptr);
    auto readable = result->MakeReadableCopy();
    ASSERT_TRUE(readable && readable->Pixels());
    const PixelBuffer& pixels = *readable->Pixels();
    ASSERT_EQ(pixels.width, 1024);
    ASSERT_EQ(pixels.height, 1024);
    size_t changedOutside = 0, changedInside = 0;
    const int top = 30 + Helper::Watermark()->height;
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 1024; ++x) {
        const bool inside = x >= 768 && y >= 30 && y < top;
        (inside ? changedInside : changedOutside) += pixels.At(x, y) != ground;
      }
    EXPECT_EQ(changedOutside, 0u);
    EXPECT_GT(changedInside, 1000u);
    EXPECT_EQ(source->Width(), side) << "the source is left alone";
  }
  EXPECT_TRUE(Logged(log, "scaled to 1024x1024"));
  EXPECT_EQ(Helper::BlendTexture_1024(nullptr), nullptr);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
