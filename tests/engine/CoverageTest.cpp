// White shapes keep only their opacity on the CPU: they draw, mask and read back exactly as
// the full picture did, and a picture with any colour in it keeps its pixels. A layer of one
// colour is made from its opacity alone, and its opacity is changed in place.
#include "EngineFixture.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {

Node& Placed(Node& parent, const char* name, Rect r) {
  Node& n = parent.AddChild(name);
  n.SetAnchors({0, 0}, {0, 0});
  n.SetPivot({0, 0});
  n.SetAnchoredPosition({r.x, r.y});
  n.SetSizeDelta({r.width, r.height});
  return n;
}

// Left half opaque white, right half clear (rows bottom-up).
PixelBuffer HalfShape() {
  PixelBuffer px(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) px.At(x, y) = x < 2 ? Rgba32{255, 255, 255, 255} : Rgba32{255, 255, 255, 0};
  return px;
}

class CoverageTest : public EngineTest {
 protected:
  void SetUp() override { engine = std::make_unique<EngineCore>(Options(1080, 600)); }
};

TEST_F(CoverageTest, AWhiteShapeKeptAsCoverageDrawsMasksAndReadsBackAsBefore) {
  auto shape = Texture::FromPixels(HalfShape());
  shape->bilinear = false;
  ASSERT_TRUE(shape->KeepCoverageOnly());
  EXPECT_TRUE(shape->HasCoverageOnly());
  EXPECT_EQ(shape->Pixels(), nullptr);
  const AlphaView alpha = shape->ReadAlpha();
  ASSERT_FALSE(alpha.Empty());
  EXPECT_EQ(alpha.At(0, 0), 255);
  EXPECT_EQ(alpha.At(3, 1), 0);
  EXPECT_TRUE(shape->HasCoverageOnly()) << "reading the opacity keeps the copy small";

  // Drawn as a picture, and as the mask of a yellow picture.
  Placed(Root(), "Drawn", {0, 0, 400, 200}).AddComponent<Image>().SetTexture(shape);
  Node& masked = Placed(Root(), "Masked", {500, 0, 400, 200});
  masked.AddComponent<Image>().SetTexture(shape);
  masked.AddComponent<Mask>().showMaskGraphic = false;
  Node& picture = masked.AddChild("Picture");
  picture.StretchToParent();
  picture.AddComponent<RawImage>().SetTexture(Texture::Create(4, 4, {255, 255, 0, 255}));
  auto shot = engine->Screenshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->At(100, 100), (Rgba32{255, 255, 255, 255}));
  EXPECT_EQ(shot->At(300, 100), (Rgba32{0, 0, 0, 255}));
  EXPECT_EQ(shot->At(600, 100), (Rgba32{255, 255, 0, 255}));
  EXPECT_EQ(shot->At(800, 100), (Rgba32{0, 0, 0, 255}));

  auto back = shape->MakeReadableCopy();
  ASSERT_TRUE(back && back->Pixels());
  EXPECT_EQ(back->Pixels()->pixels, HalfShape().pixels);

  // Edited, it is a full picture again and shows the edit.
  PixelBuffer* edit = shape->EditPixels();
  ASSERT_TRUE(edit);
  edit->At(3, 0) = edit->At(3, 1) = {255, 0, 0, 255};
  shape->Apply();
  EXPECT_FALSE(shape->HasCoverageOnly());
  shot = engine->Screenshot();
  EXPECT_EQ(shot->At(390, 100), (Rgba32{255, 0, 0, 255}));
}

TEST_F(CoverageTest, APictureWithColourKeepsItsPixels) {
  PixelBuffer px = HalfShape();
  px.At(1, 1) = {250, 255, 255, 255};
  auto picture = Texture::FromPixels(px);
  EXPECT_FALSE(picture->KeepCoverageOnly());
  ASSERT_TRUE(picture->Pixels());
  EXPECT_EQ(picture->Pixels()->pixels, px.pixels);
  EXPECT_EQ(picture->ReadAlpha().At(1, 1), 255);
}

// A shape larger than a tile, its sides no multiple of one: wholly opaque, wholly clear and
// mixed tiles, and a lone pixel, all read back exactly.
TEST_F(CoverageTest, AShapeKeptInTilesReadsBackEveryPixelAsItWas) {
  PixelBuffer px(40, 36);
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) {
      const uint8_t a = x < 20 ? 255 : x < 24 ? static_cast<uint8_t>((x - 19) * 50) : 0;
      px.At(x, y) = {255, 255, 255, a};
    }
  px.At(35, 30).a = 77;   // alone in a tile otherwise clear
  px.At(39, 35).a = 200;  // the last pixel, in a tile cut by both edges
  auto shape = Texture::FromPixels(px);
  ASSERT_TRUE(shape->KeepCoverageOnly());
  const AlphaView alpha = shape->ReadAlpha();
  ASSERT_FALSE(alpha.Empty());
  int wrong = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) wrong += alpha.At(x, y) != px.At(x, y).a;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(alpha.At(35, 30), 77);
  EXPECT_EQ(alpha.At(21, 3), 100);
  auto back = shape->MakeReadableCopy();
  ASSERT_TRUE(back && back->Pixels());
  EXPECT_EQ(back->Pixels()->pixels, px.pixels);
  EXPECT_TRUE(shape->HasCoverageOnly());

  // All of one value: nothing but the tile index, and it still masks.
  auto opaque = Texture::FromPixels(PixelBuffer(32, 32, {255, 255, 255, 255}));
  ASSERT_TRUE(opaque->KeepCoverageOnly());
  ASSERT_FALSE(opaque->ReadAlpha().Empty());
  EXPECT_EQ(opaque->ReadAlpha().At(31, 31), 255);
  EXPECT_TRUE(opaque->HasCoverageOnly());
}

// A mask kept in tiles bounds what is composed under it: the picture shows in the shape's
// opaque block, which lies off the middle and across tiles, at the very place the whole
// rectangle's composite would put it, and nowhere else.
TEST_F(CoverageTest, APictureUnderATiledShapeShowsExactlyInTheShape) {
  PixelBuffer px(64, 64, {255, 255, 255, 0});
  for (int y = 5; y < 21; ++y)
    for (int x = 37; x < 53; ++x) px.At(x, y).a = 255;
  auto shape = Texture::FromPixels(px);
  ASSERT_TRUE(shape->KeepCoverageOnly());
  // Five screen pixels a shape pixel, from (100, 100).
  Node& masked = Placed(Root(), "Masked", {100, 100, 320, 320});
  masked.AddComponent<Image>().SetTexture(shape);
  masked.AddComponent<Mask>().showMaskGraphic = false;
  Node& picture = masked.AddChild("Picture");
  picture.StretchToParent();
  picture.AddComponent<RawImage>().SetTexture(Texture::Create(4, 4, {255, 255, 0, 255}));
  auto shot = engine->Screenshot();
  ASSERT_TRUE(shot);
  auto at = [&](float shapeX, float shapeY) {
    return shot->At(static_cast<int>(100 + shapeX * 5), static_cast<int>(100 + shapeY * 5));
  };
  const Rgba32 yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  EXPECT_EQ(at(45, 13), yellow) << "the block's middle";
  EXPECT_EQ(at(37.6f, 5.6f), yellow) << "inside its bottom-left corner";
  EXPECT_EQ(at(52.4f, 20.4f), yellow) << "inside its top-right corner";
  EXPECT_EQ(at(53.6f, 13), black) << "past its right side";
  EXPECT_EQ(at(45, 21.6f), black) << "above it";
  EXPECT_EQ(at(30, 13), black) << "left of it";
  EXPECT_EQ(at(10, 50), black) << "the shape's clear corner";
}

TEST_F(CoverageTest, AOneColourLayerKeptAsOpacityDrawsInItsColourAndShowsEditsInPlace) {
  // Columns of opacity 255, 0, 128 and 255, two rows (bottom-up).
  std::vector<uint8_t> opacity{255, 0, 128, 255, 255, 0, 128, 255};
  auto layer = Texture::FromCoverage(4, 2, opacity, {40, 80, 120, 255});
  layer->bilinear = false;
  EXPECT_TRUE(layer->HasCoverageOnly());
  EXPECT_EQ(layer->Pixels(), nullptr);
  Placed(Root(), "Layer", {0, 0, 400, 200}).AddComponent<RawImage>().SetTexture(layer);
  auto shot = engine->Screenshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->At(50, 100), (Rgba32{40, 80, 120, 255}));
  EXPECT_EQ(shot->At(150, 100), (Rgba32{0, 0, 0, 255}));
  // Half opaque over black: half the colour, give or take the blend's rounding.
  const Rgba32 half = shot->At(250, 100);
  EXPECT_NEAR(half.r, 20, 1);
  EXPECT_NEAR(half.g, 40, 1);
  EXPECT_NEAR(half.b, 60, 1);

  uint8_t* edit = layer->EditCoverage();
  ASSERT_TRUE(edit);
  edit[1] = edit[5] = 255;  // the clear column made opaque
  edit[3] = edit[7] = 0;    // the last one cleared
  layer->Apply();
  EXPECT_TRUE(layer->HasCoverageOnly()) << "an edit in place keeps the layer small";
  EXPECT_EQ(layer->ReadAlpha().At(1, 1), 255);
  EXPECT_EQ(layer->ReadAlpha().At(3, 0), 0);
  EXPECT_EQ(layer->ReadAlpha().At(2, 1), 128);
  shot = engine->Screenshot();
  EXPECT_EQ(shot->At(150, 100), (Rgba32{40, 80, 120, 255}));
  EXPECT_EQ(shot->At(350, 100), (Rgba32{0, 0, 0, 255}));

  auto back = layer->MakeReadableCopy();
  ASSERT_TRUE(back && back->Pixels());
  EXPECT_EQ(back->Pixels()->At(1, 1), (Rgba32{40, 80, 120, 255}));
  EXPECT_EQ(back->Pixels()->At(3, 0), (Rgba32{40, 80, 120, 0}));
  EXPECT_EQ(Texture::FromPixels(HalfShape())->EditCoverage(), nullptr) << "full pixels are edited as pixels";
}

}  // namespace
