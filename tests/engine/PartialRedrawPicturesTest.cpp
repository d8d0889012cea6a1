// A frame mended in the rectangles that changed shows every picture as the frame drawn whole
// does, where a mended rectangle cuts through a picture that did not change: scaled, tinted,
// clipped by a scroll area, turned, and one left alone long enough for its drawn-size copy to
// be let go. A small box moves over each one, frame after frame.
#include "EngineFixture.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {

// Stripes one texel wide over a gradient: any texel drawn a place further along shows.
TexturePtr Stripes() {
  PixelBuffer px(60, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x)
      px.At(x, y) = (x + y) % 2 ? Rgba32{255, static_cast<uint8_t>(4 * y), 0, 255}
                                : Rgba32{0, static_cast<uint8_t>(4 * x), 255, 255};
  return Texture::FromPixels(std::move(px));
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
  std::string name;
  std::function<void(Node& picture)> set;
  int framesAlone;  // frames the picture stays untouched before the box moves over it
};

}  // namespace

TEST(PartialRedrawPicturesTest, AMendedRectangleThroughAnUnchangedPictureShowsItAsTheWholeFrameDoes) {
  const std::vector<Case> cases = {
      {"scaled up by a fraction", [](Node&) {}, 0},
      {"tinted at half opacity", [](Node& n) { n.GetComponent<Image>()->color = Color{1, 0.5f, 1, 0.5f}; }, 0},
      {"inside a scroll area's clip", [](Node& n) {
         Node& clip = Placed(*n.Parent(), "Clip", {130, 120, 120, 100});
         clip.AddComponent<RectMask2D>();
         n.SetParent(clip, true);
       }, 0},
      {"turned", [](Node& n) { n.SetLocalRotation(20); }, 0},
      {"left alone for 200 frames", [](Node&) {}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineOptions o;
    o.device.width = 400;
    o.device.height = 300;
    o.drawEveryFrame = true;
    EngineCore engine(o);
    Node& root = engine.Root();
    Placed(root, "Background", {0, 0, 400, 300}).AddComponent<Image>().color = Color{0.2f, 0.2f, 0.25f, 1};
    Node& picture = Placed(root, "Picture", {100.3f, 80.6f, 173.4f, 151.7f});
    picture.AddComponent<Image>().SetTexture(Stripes());
    c.set(picture);
    Node& elsewhere = Placed(root, "Elsewhere", {5, 5, 10, 10});
    elsewhere.AddComponent<Image>().color = Color{1, 1, 1, 1};
    Node& box = Placed(root, "Box", {20, 250, 12, 12});
    box.AddComponent<Image>().color = Color{1, 1, 0, 1};
    engine.StepFrames(1);
    // Frames drawn elsewhere while the picture is left as it is.
    for (int i = 0; i < c.framesAlone; ++i) {
      elsewhere.SetAnchoredPosition({5.0f + i % 7, 5});
      engine.StepFrames(1);
    }
    for (int i = 0; i < 12; ++i) {
      box.SetAnchoredPosition({120.0f + 11.3f * i, 100.0f + 7.7f * i});
      engine.StepFrames(1);
    }
    auto mended = engine.GetRenderer().ReadFrame();
    auto whole = engine.Screenshot();
    ASSERT_TRUE(mended && whole);
    int differ = 0, largest = 0, fx = -1, fy = -1;
    for (int y = 0; y < mended->height; ++y)
      for (int x = 0; x < mended->width; ++x) {
        const Rgba32 m = mended->At(x, y), w = whole->At(x, y);
        const int d = std::max({std::abs(m.r - w.r), std::abs(m.g - w.g), std::abs(m.b - w.b)});
        if (d > 2 && differ++ == 0) fx = x, fy = y;
        largest = std::max(largest, d);
      }
    EXPECT_EQ(differ, 0) << "largest difference " << largest << ", first at " << fx << "," << fy;
  }
}
