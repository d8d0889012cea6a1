// Pictures as large as a board, drawn on every path the software renderer has: at fractional
// sizes and places, mirrored (the triangle fill), cut by a clip, and pixel for pixel. The
// software triangle fill reads texels anywhere (or past the picture) once a triangle is large
// enough, so each case checks what it shows against the picture's four known quarters.
#include "EngineFixture.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

#include <optional>

using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {

constexpr Rgba32 kBottomLeft{255, 0, 0, 255}, kBottomRight{0, 255, 0, 255}, kTopLeft{0, 0, 255, 255},
    kTopRight{255, 255, 255, 255}, kClear{0, 0, 0, 255};

// 1000 x 1000, one colour a quarter (rows bottom-up).
TexturePtr Quarters() {
  PixelBuffer px(1000, 1000);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x) px.At(x, y) = y < 500 ? (x < 500 ? kBottomLeft : kBottomRight) : (x < 500 ? kTopLeft : kTopRight);
  auto t = Texture::FromPixels(std::move(px));
  t->bilinear = false;
  return t;
}

Node& Placed(Node& parent, const char* name, Rect r) {
  Node& n = parent.AddChild(name);
  n.SetAnchors({0, 0}, {0, 0});
  n.SetPivot({0, 0});
  n.SetAnchoredPosition({r.x, r.y});
  n.SetSizeDelta({r.width, r.height});
  return n;
}

struct Case {
  const char* name;
  Rect picture;                // where the picture lies, in world pixels (1080 units across 1080 pixels)
  bool mirrored = false;       // flipped left to right: the general triangle path
  std::optional<Rect> clip;    // a clipping parent, in world pixels
  bool pixelForPixel = false;  // a raw image drawn at its picture's own size
};

class LargePictureTest : public EngineTest {
 protected:
  void SetUp() override { engine = std::make_unique<EngineCore>(Options(1080, 1080)); }
};

TEST_F(LargePictureTest, BoardSizedPicturesShowTheirWholePictureOnEveryDrawPath) {
  const Case cases[] = {
      {"fractional size and place", {40.3f, 30.7f, 1000.45f, 1020.6f}},
      {"whole size, fractional place", {40.5f, 30.25f, 1000, 1000}},
      {"enlarged", {-150.2f, -120.6f, 1300.3f, 1250.9f}},
      {"mirrored", {50.4f, 20.2f, 1000.45f, 1000.45f}, true},
      {"cut by a clip", {-200.3f, -150.7f, 1000.45f, 1000.45f}, false, Rect{100, 100, 700, 700}},
      {"mirrored and cut by a clip", {-200.3f, -150.7f, 1000.45f, 1000.45f}, true, Rect{100, 100, 700, 700}},
      {"pixel for pixel", {40.3f, 30.7f, 1000.4f, 1000.4f}, false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();
    engine = std::make_unique<EngineCore>(Options(1080, 1080));
    Node* parent = &Root();
    Rect local = c.picture;
    if (c.clip) {
      parent = &Placed(Root(), "Clip", *c.clip);
      parent->AddComponent<RectMask2D>();
      local.x -= c.clip->x;
      local.y -= c.clip->y;
    }
    if (c.mirrored) local.x += local.width;  // flipped about its left edge
    Node& node = Placed(*parent, "Picture", local);
    if (c.mirrored) node.SetLocalScale({-1, 1});
    if (c.pixelForPixel) {
      auto& raw = node.AddComponent<RawImage>();
      raw.SetTexture(Quarters());
      raw.pixelForPixel = true;
    } else {
      node.AddComponent<Image>().SetTexture(Quarters());
    }
    auto shot = engine->Screenshot();
    ASSERT_TRUE(shot);

    const Rect& r = c.picture;
    const Rect visible = c.clip ? Rect::Intersect(*c.clip, r) : r;
    auto expected = [&](float x, float y) {
      bool left = x < r.x + r.width / 2;
      if (c.mirrored) left = !left;
      const bool bottom = y < r.y + r.height / 2;
      return bottom ? (left ? kBottomLeft : kBottomRight) : (left ? kTopLeft : kTopRight);
    };
    int checked = 0;
    // Each quarter's middle and three pixels in from each visible corner.
    std::vector<std::pair<float, float>> points;
    for (float fx : {0.25f, 0.75f})
      for (float fy : {0.25f, 0.75f}) points.emplace_back(r.x + fx * r.width, r.y + fy * r.height);
    for (float x : {visible.x + 3, visible.x + visible.width - 4})
      for (float y : {visible.y + 3, visible.y + visible.height - 4}) points.emplace_back(x, y);
    for (auto [x, y] : points) {
      if (x < visible.x || y < visible.y || x >= visible.x + visible.width || y >= visible.y + visible.height) continue;
      const int px = static_cast<int>(x), py = static_cast<int>(y);
      if (px < 0 || py < 0 || px >= shot->width || py >= shot->height) continue;
      EXPECT_EQ(shot->At(px, py), expected(x, y)) << "at " << px << "," << py;
      ++checked;
    }
    EXPECT_GE(checked, 4);
    if (c.clip) {
      EXPECT_EQ(shot->At(50, 50), kClear) << "outside the clip";
      EXPECT_EQ(shot->At(850, 700), kClear) << "outside the clip";
    }
    if (c.pixelForPixel) {
      // Its own 1000 pixels across, 500 of each colour: nothing resampled.
      int red = 0, green = 0;
      for (int x = 0; x < shot->width; ++x) {
        red += shot->At(x, 200) == kBottomLeft;
        green += shot->At(x, 200) == kBottomRight;
      }
      EXPECT_EQ(red, 500);
      EXPECT_EQ(green, 500);
    }
  }
}

}  // namespace

namespace {

// The software renderer keeps a tinted, scaled picture drawn on frame after frame as a copy at
// its drawn size: the frames before and after the copy is made, and after the picture changes,
// show the same hand-computed colours.
TEST_F(LargePictureTest, ATintedScaledPictureLooksTheSameOnEveryFrame) {
  auto texture = Texture::Create(4, 4, {255, 255, 255, 255});
  Node& node = Placed(Root(), "Tinted", {100.4f, 100.6f, 300.3f, 200.2f});
  auto& image = node.AddComponent<Image>();
  image.SetTexture(texture);
  image.color = Color{0.5f, 1, 1, 0.5f};
  Node& clip = Placed(Root(), "Clip", {600, 100, 100, 100});
  clip.AddComponent<RectMask2D>();
  Node& cut = Placed(clip, "Cut", {-50.2f, -40.3f, 300, 300});
  auto& cutImage = cut.AddComponent<Image>();
  cutImage.SetTexture(texture);
  cutImage.color = Color{1, 1, 1, 0.5f};

  // White at half opacity, its red halved, over the black clear colour.
  auto near = [](Rgba32 p, int r, int g, int b) {
    return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
  };
  for (int frame = 0; frame < 4; ++frame) {
    auto shot = engine->Screenshot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->At(250, 200), 64, 128, 128)) << "frame " << frame;
    EXPECT_TRUE(near(shot->At(650, 150), 128, 128, 128)) << "frame " << frame;
    EXPECT_EQ(shot->At(750, 150), kClear) << "outside the clip, frame " << frame;
    EXPECT_EQ(shot->At(99, 200), kClear) << "frame " << frame;
  }
  texture->EditPixels()->pixels.assign(16, {0, 0, 255, 255});
  texture->Apply();
  for (int frame = 0; frame < 3; ++frame) {
    auto shot = engine->Screenshot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->At(250, 200), 0, 0, 128)) << "after the change, frame " << frame;
    EXPECT_TRUE(near(shot->At(650, 150), 0, 0, 128)) << "after the change, frame " << frame;
  }
}

}  // namespace
