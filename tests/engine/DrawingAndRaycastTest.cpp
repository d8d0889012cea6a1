/*
 * Lays flat-coloured boxes and small textures on a 1080 x 600 device, then checks the result
 * either by reading single pixels of a screenshot or by asking the event system which node lies
 * under a point. Expected values can be worked out by hand because a box is placed by its
 * bottom-left corner in units of one pixel. Layout and raycast points count y upwards, while the
 * pixel helper counts it from the top, so pixel checks spell out 600 minus the height. Changes to
 * the scene show in the next screenshot without stepping frames.
 */
#include "EngineFixture.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {
// With both anchors and the pivot at (0, 0), the anchored position is the box's bottom-left corner
// and the size delta is its whole size, so r can be read as plain parent coordinates. Boxes added
// later to the same parent lie in front.
Node& Box(Node& parent, const char* name, Rect r, Color color) {
  Node& n = parent.AddChild(name);
  n.SetAnchors({0, 0}, {0, 0});
  n.SetPivot({0, 0});
  n.SetAnchoredPosition({r.x, r.y});
  n.SetSizeDelta({r.width, r.height});
  n.AddComponent<Image>().color = color;
  return n;
}

// A short device, 1080 x 600: one layout unit is one pixel.
class DrawingTest : public EngineTest {
 protected:
  void SetUp() override {
    auto o = Options(1080, 600);
    engine = std::make_unique<EngineCore>(o);
  }
  // Rows are stored bottom-up, so the row is flipped here. A call with 600 - 200 reads row 600 - 1
  // - 400 = 199, the one just under height 200.
  Rgba32 Pixel(const PixelBuffer& px, int x, int yFromTop) { return px.At(x, px.height - 1 - yFromTop); }
};
}  // namespace

TEST_F(DrawingTest, ScreenshotShowsKnownSceneWithFadeAndClipping) {
  Box(Root(), "Red", {0, 0, 540, 600}, Color::FromBytes(255, 0, 0));
  Node& faded = Box(Root(), "Faded", {540, 0, 540, 600}, Color::FromBytes(0, 0, 255));
  faded.AddComponent<CanvasGroup>().alpha = 0.5f;
  Node& clipper = Box(Root(), "Clip", {100, 100, 200, 200}, Color::FromBytes(0, 0, 0));
  clipper.AddComponent<RectMask2D>();
  // The position is relative to the clipper, so this box would reach from 100 to 700 on both axes.
  // The clip ends at 300, which is why a probe at x = 400 lies inside the box and still must show
  // red.
  Box(clipper, "Overflow", {0, 0, 600, 600}, Color::FromBytes(0, 255, 0));  // clipped to 200x200

  auto shot = engine->Screenshot();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 1080);
  ASSERT_EQ(shot->height, 600);
  EXPECT_EQ(Pixel(*shot, 20, 20), (Rgba32{255, 0, 0, 255}));
  Rgba32 blend = Pixel(*shot, 800, 300);  // half blue over the black clear colour
  // Half of 255 is 127.5, so the tolerance admits rounding either way.
  EXPECT_NEAR(blend.b, 128, 2);
  EXPECT_EQ(blend.r, 0);
  EXPECT_EQ(Pixel(*shot, 200, 600 - 200), (Rgba32{0, 255, 0, 255}));  // inside the clip
  EXPECT_EQ(Pixel(*shot, 400, 600 - 200), (Rgba32{255, 0, 0, 255}));  // outside: the red below shows
}

TEST_F(DrawingTest, MaskShowsPictureOnlyWhereMaskIsOpaqueAndReleasedTextureDrawsNothing) {
  // Mask: left half opaque, right half transparent.
  PixelBuffer maskPixels(64, 1);
  // The 64 texels stretch over 400 pixels, which puts the opaque edge at x = 200. The probes at 50
  // and 350 stay far from it, where filtering cannot mix the two halves.
  for (int x = 0; x < 64; ++x) maskPixels.At(x, 0) = {255, 255, 255, static_cast<uint8_t>(x < 32 ? 255 : 0)};
  Node& masked = Box(Root(), "Masked", {0, 0, 400, 400}, Color::White());
  auto& maskImage = *masked.GetComponent<Image>();
  maskImage.SetTexture(Texture::FromPixels(maskPixels));
  // With the white mask image itself hidden, a pixel can come only from the picture or from the
  // black clear colour.
  masked.AddComponent<Mask>().showMaskGraphic = false;
  Node& picture = masked.AddChild("Picture");
  picture.StretchToParent();
  auto texture = Texture::Create(4, 4, {255, 255, 0, 255});
  picture.AddComponent<RawImage>().SetTexture(texture);

  auto shot = engine->Screenshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(Pixel(*shot, 50, 600 - 200), (Rgba32{255, 255, 0, 255}));
  EXPECT_EQ(Pixel(*shot, 350, 600 - 200), (Rgba32{0, 0, 0, 255}));

  // The raw image still refers to the texture after this. A released texture must leave its area
  // black, unlike a graphic that never had one, which fills its rectangle with its colour.
  texture->Release();
  shot = engine->Screenshot();
  EXPECT_EQ(Pixel(*shot, 50, 600 - 200), (Rgba32{0, 0, 0, 255}));
}

// A graphic with no picture is a plain rectangle of its colour, and a mask clips it as it clips a
// picture: a raw image and a simple and a sliced image, each under the half-opaque mask.
TEST_F(DrawingTest, AGraphicWithoutAPictureIsClippedByItsMaskToo) {
  PixelBuffer maskPixels(64, 1);
  for (int x = 0; x < 64; ++x) maskPixels.At(x, 0) = {255, 255, 255, static_cast<uint8_t>(x < 32 ? 255 : 0)};
  enum Kind { Raw, Simple, Sliced };
  for (Kind kind : {Raw, Simple, Sliced}) {
    // The trace prints the kind as a number: 0 raw, 1 simple, 2 sliced.
    SCOPED_TRACE(kind);
    Node& masked = Box(Root(), "Masked", {0, 0, 400, 400}, Color::White());
    masked.GetComponent<Image>()->SetTexture(Texture::FromPixels(maskPixels));
    masked.AddComponent<Mask>().showMaskGraphic = false;
    Node& plain = masked.AddChild("Plain");
    plain.StretchToParent();
    const Color colour = Color::FromBytes(0, 200, 255);
    if (kind == Raw) {
      plain.AddComponent<RawImage>().color = colour;
    } else {
      auto& image = plain.AddComponent<Image>();
      image.color = colour;
      // The simple case leaves the type at its default.
      if (kind == Sliced) image.type = Image::Type::Sliced;
    }
    auto shot = engine->Screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(Pixel(*shot, 50, 600 - 200), (Rgba32{0, 200, 255, 255})) << "inside the mask";
    EXPECT_EQ(Pixel(*shot, 350, 600 - 200), (Rgba32{0, 0, 0, 255})) << "where the mask is transparent";
    EXPECT_EQ(Pixel(*shot, 600, 600 - 200), (Rgba32{0, 0, 0, 255})) << "outside the mask";
    // The next pass puts its box in the same place, so this one must be gone or its pixels could
    // answer for the new one.
    masked.SetActive(false);
    masked.Destroy();
  }
}

TEST_F(DrawingTest, RaycastFindsFrontMostAndRespectsGroupsAndClipping) {
  Node& back = Box(Root(), "Back", {0, 0, 500, 500}, Color::White());
  Node& front = Box(Root(), "Front", {100, 100, 100, 100}, Color::White());
  auto hits = engine->Events().RaycastAll(Root(), {150, 150});
  ASSERT_EQ(hits.size(), 2u);
  // Hits come front to back: the later sibling is first, though both boxes contain (150, 150).
  EXPECT_EQ(hits[0], &front);
  EXPECT_EQ(hits[1], &back);

  // The front box stays in place, but its group now lets the ray through to the box behind.
  front.AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(engine->Events().RaycastFirst(Root(), {150, 150}), &back);

  back.AddComponent<RectMask2D>();
  // Placed relative to its parent, this box covers 400 to 700, but the parent's clip ends at 500.
  // So (450, 450) hits it, while (650, 650) is inside its rectangle only and hits nothing.
  Node& spill = Box(back, "Spill", {400, 400, 300, 300}, Color::White());
  EXPECT_EQ(engine->Events().RaycastFirst(Root(), {450, 450}), &spill);
  EXPECT_EQ(engine->Events().RaycastFirst(Root(), {650, 650}), nullptr) << "clipped away";

  // Only the back box covers (50, 50), so once it stops being a target nothing is left to hit.
  back.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(engine->Events().RaycastFirst(Root(), {50, 50}), nullptr);
}

TEST_F(DrawingTest, GroupsForbidInteractionDownTheTree) {
  Node& outer = Root().AddChild("Outer");
  Node& inner = outer.AddChild("Inner");
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner));
  // The inner node has no group yet, so the answer has to come from its ancestor.
  outer.AddComponent<CanvasGroup>().interactable = false;
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(inner));
  // The inner group cuts off the outer one's refusal, and its own interactable flag, left at its
  // default, decides.
  inner.AddComponent<CanvasGroup>().ignoreParentGroups = true;
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner));
}

TEST_F(DrawingTest, PicturesKeepTheirOrientationOnBothDrawPathsAndThroughTheGpu) {
  // Bottom row red, top row blue (rows are stored bottom-up).
  PixelBuffer px(2, 2);
  px.At(0, 0) = px.At(1, 0) = {255, 0, 0, 255};
  px.At(0, 1) = px.At(1, 1) = {0, 0, 255, 255};
  auto texture = Texture::FromPixels(px);
  // Without blending between the two rows, each box splits at half its height into pure red and
  // pure blue, so exact comparison works.
  texture->bilinear = false;
  Node& upright = Box(Root(), "Upright", {0, 0, 200, 200}, Color::White());
  upright.GetComponent<Image>()->SetTexture(texture);
  Node& fan = Box(Root(), "Fan", {400, 0, 200, 200}, Color::White());
  auto& radial = *fan.GetComponent<Image>();
  radial.SetTexture(texture);
  // The fill amount is not set, so the test relies on the default covering both probes in this
  // box.
  radial.type = Image::Type::Filled;
  radial.fillMethod = Image::FillMethod::Radial360;

  auto shot = engine->Screenshot();
  ASSERT_TRUE(shot);
  for (int x : {100, 500}) {
    EXPECT_EQ(Pixel(*shot, x, 600 - 170), (Rgba32{0, 0, 255, 255})) << x;  // near the top: blue
    EXPECT_EQ(Pixel(*shot, x, 600 - 30), (Rgba32{255, 0, 0, 255})) << x;   // near the bottom: red
  }
  // After the upload the CPU no longer holds readable pixels, so the copy has to be fetched back.
  // Comparing the whole array would reveal rows returned upside down.
  texture->Upload();
  EXPECT_FALSE(texture->IsReadable());
  auto back = texture->MakeReadableCopy();
  ASSERT_TRUE(back && back->Pixels());
  EXPECT_EQ(back->Pixels()->pixels, px.pixels);
}

// A tinted nine-slice (a rounded placeholder's shape: its four corner texels clear) drawn at
// 400 x 200 with 2-pixel borders: its middle, its edges and its clear outermost corner pixels,
// whether the picture keeps its opacity on the CPU or lives only on the GPU, opaque and half
// faded over the black clear colour.
TEST_F(DrawingTest, ATintedNineSliceShowsItsColourInsideAndItsClearCorners) {
  struct Case {
    const char* name;
    bool coverageOnly;
    float alpha;
    Rgba32 inside;
  };
  // Half of (0, 200, 255) over black: 0.5 is 128 of 255.
  const Case cases[] = {{"opacity kept", true, 1, {0, 200, 255, 255}},
                        {"uploaded", false, 1, {0, 200, 255, 255}},
                        {"opacity kept, half faded", true, 0.5f, {0, 100, 128, 255}},
                        {"uploaded, half faded", false, 0.5f, {0, 100, 128, 255}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelBuffer px(6, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool corner = (x == 0 || x == 5) && (y == 0 || y == 5);
        px.At(x, y) = {255, 255, 255, static_cast<uint8_t>(corner ? 0 : 255)};
      }
    TexturePtr texture = Texture::FromPixels(std::move(px));
    // The assertion macro is complete in itself, so the else below pairs with this if.
    if (c.coverageOnly) ASSERT_TRUE(texture->KeepCoverageOnly());
    else texture->Upload();
    Node& n = Box(Root(), "Slices", {100, 100, 400, 200}, Color::FromBytes(0, 200, 255));
    auto& image = *n.GetComponent<Image>();
    image.sprite = Sprite::Whole(texture);
    // Borders of 2 cut the 6 texels into 2 + 2 + 2. The corners are drawn one texel to a pixel and
    // the middle stretches over 396 x 196, so each clear corner texel is exactly one screen pixel,
    // such as (100, 100) and (499, 299) counted from the bottom.
    image.sprite.borderLeft = image.sprite.borderRight = image.sprite.borderTop = image.sprite.borderBottom = 2;
    image.type = Image::Type::Sliced;
    image.color.a = c.alpha;

    auto shot = engine->Screenshot();
    ASSERT_TRUE(shot);
    // Only the colour channels are compared, within 1, since halving 255 may round to 127 or 128.
    // The clear corners and the surroundings are compared exactly.
    auto near = [&](Rgba32 got, Rgba32 want, const char* where) {
      EXPECT_NEAR(got.r, want.r, 1) << where;
      EXPECT_NEAR(got.g, want.g, 1) << where;
      EXPECT_NEAR(got.b, want.b, 1) << where;
    };
    near(Pixel(*shot, 300, 600 - 200), c.inside, "the middle");
    near(Pixel(*shot, 300, 600 - 101), c.inside, "the bottom edge's middle");
    near(Pixel(*shot, 100, 600 - 200), c.inside, "the left edge's middle");
    // One pixel right of the clear corner is texel (1, 0), which is opaque: the corner must not
    // spread when drawn.
    near(Pixel(*shot, 101, 600 - 101), c.inside, "beside the bottom-left corner texel");
    const Rgba32 black{0, 0, 0, 255};
    EXPECT_EQ(Pixel(*shot, 100, 600 - 101), black) << "the bottom-left corner's clear texel";
    EXPECT_EQ(Pixel(*shot, 499, 600 - 300), black) << "the top-right corner's clear texel";
    EXPECT_EQ(Pixel(*shot, 99, 600 - 200), black) << "left of it";
    EXPECT_EQ(Pixel(*shot, 300, 600 - 301), black) << "above it";
    n.SetActive(false);
    n.Destroy();
  }
}
