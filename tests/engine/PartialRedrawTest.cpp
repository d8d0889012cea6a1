// Where the renderer keeps its frame (headless, and a software window), a changed frame is
// drawn again only where it changed. Before each change the kept frame is painted magenta
// behind the engine's back: pixels that are drawn again lose it, the others keep it.
#include "EngineFixture.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Tovrin::Engine;
using Tovrin::Rgba32;

namespace {

constexpr Rgba32 kMarker{255, 0, 255, 255};
constexpr Rgba32 kGrey{60, 60, 60, 255}, kRed{255, 0, 0, 255}, kOrange{255, 128, 0, 255};
constexpr Rgba32 kNavy{0, 0, 120, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

Color Of(Rgba32 c) { return Color::FromBytes(c.r, c.g, c.b, c.a); }

Node& Box(Node& parent, const char* name, Rect r, Rgba32 color) {
  Node& n = parent.AddChild(name);
  n.SetAnchors({0, 0}, {0, 0});
  n.SetPivot({0, 0});
  n.SetAnchoredPosition({r.x, r.y});
  n.SetSizeDelta({r.width, r.height});
  n.AddComponent<Image>().color = Of(color);
  return n;
}

// A 1080 x 400 device (one unit a pixel), drawn on every frame that changes:
//   grey background; red (20..40)² with orange (30..50)² over it;
//   a navy clip (100..180)² holding blue (110..140)².
// Headless, or in a window drawn by SDL's software renderer into the window's surface (a
// window of the device's size, so one unit is still one pixel).
struct Scene {
  explicit Scene(bool window) {
    EngineOptions o;
    o.device.width = 1080;
    o.device.height = 400;
    o.drawEveryFrame = true;
    o.headless = !window;
    o.windowHeight = 400;
    o.windowDrawing = Renderer::WindowDrawing::Software;
    engine = std::make_unique<EngineCore>(o);
    Node& root = engine->Root();
    Box(root, "Background", {0, 0, 200, 200}, kGrey);
    red = &Box(root, "Red", {20, 20, 20, 20}, kRed);
    orange = &Box(root, "Orange", {30, 30, 20, 20}, kOrange);
    Node& clip = Box(root, "Clip", {100, 100, 80, 80}, kNavy);
    clip.AddComponent<RectMask2D>();
    blue = &Box(clip, "Blue", {10, 10, 30, 30}, kBlue);
    engine->StepFrames(2);  // drawn whole, then settled
  }
  // Paints the kept frame over without the engine knowing.
  void PaintOver() {
    engine->GetRenderer().BeginRegion(Of(kMarker), {0, 0, 1080, 400});
    engine->GetRenderer().Present();
  }
  Rgba32 At(int x, int y) {  // world pixel, y up
    auto frame = engine->GetRenderer().ReadFrame();
    return frame ? frame->At(x, y) : Rgba32{};
  }
  std::unique_ptr<EngineCore> engine;
  Node *red = nullptr, *orange = nullptr, *blue = nullptr;
};

struct Probe {
  int x, y;
  Rgba32 expected;
};

}  // namespace

TEST(PartialRedrawTest, OnlyWhatChangedIsDrawnAgain) {
  struct Case {
    std::string name;
    std::function<void(Scene&)> change;
    bool drawn;
    std::vector<Probe> probes;
  };
  // Each changed command's old and new boxes are drawn again, grown by 2 pixels for snapping.
  const std::vector<Case> cases = {
      {"a box moves: its old place shows the background, the gap between stays",
       [](Scene& s) { s.red->SetAnchoredPosition({60, 20}); },
       true,
       {{22, 22, kGrey}, {19, 25, kGrey}, {16, 25, kMarker}, {35, 35, kOrange}, {41, 41, kOrange},
        {45, 45, kMarker}, {52, 25, kMarker}, {65, 25, kRed}, {81, 25, kGrey}, {85, 25, kMarker}, {120, 120, kMarker},
        {5, 190, kMarker}}},
      {"a clipped box moves partly out of its clip: nothing is drawn past the clip",
       [](Scene& s) { s.blue->SetAnchoredPosition({60, 10}); },
       true,
       {{115, 115, kNavy}, {150, 115, kMarker}, {170, 115, kBlue}, {179, 115, kBlue}, {185, 115, kMarker},
        {170, 150, kMarker}, {25, 25, kMarker}}},
      {"a colour changes", [](Scene& s) { s.red->GetComponent<Image>()->color = Of(kYellow); },
       true,
       {{25, 25, kYellow}, {35, 35, kOrange}, {45, 45, kMarker}, {120, 120, kMarker}}},
      {"a box is hidden", [](Scene& s) { s.orange->SetActive(false); },
       true,
       {{45, 45, kGrey}, {35, 35, kRed}, {29, 29, kRed}, {25, 25, kMarker}, {120, 120, kMarker}}},
      {"two overlapping boxes swap order: their overlap is drawn again",
       [](Scene& s) { s.red->SetSiblingIndex(s.orange->SiblingIndex()); },
       true,
       {{35, 35, kRed}, {31, 31, kRed}, {39, 39, kRed}, {120, 120, kMarker}, {5, 190, kMarker}}},
      {"nothing changes: nothing is drawn", [](Scene&) {}, false,
       {{25, 25, kMarker}, {35, 35, kMarker}, {120, 120, kMarker}}},
      {"a redraw is asked for: all of it is drawn", [](Scene& s) { s.engine->RequestRedraw(); },
       true,
       {{25, 25, kRed}, {35, 35, kOrange}, {5, 190, kGrey}, {120, 120, kBlue}, {105, 105, kNavy}}},
  };
  for (const bool window : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (window ? " (window)" : " (headless)"));
    Scene s(window);
    ASSERT_TRUE(s.engine->Ok());
    ASSERT_TRUE(s.engine->GetRenderer().KeepsFrame());
    s.PaintOver();
    ASSERT_EQ(s.At(25, 25), kMarker);
    const uint64_t drawn = s.engine->FramesDrawn();
    c.change(s);
    s.engine->StepFrames(1);
    EXPECT_EQ(s.engine->FramesDrawn() - drawn, c.drawn ? 1u : 0u);
    for (const Probe& p : c.probes) {
      const Rgba32 got = s.At(p.x, p.y);
      EXPECT_EQ(got, p.expected) << "at " << p.x << "," << p.y << ": " << int(got.r) << " " << int(got.g) << " "
                                 << int(got.b);
    }
  }
}

TEST(PartialRedrawTest, AFrameMendedPieceByPieceIsTheFrameDrawnWhole) {
  Scene s(false);
  // Across the clip's edge and over the other boxes, then back, a step at a time.
  for (int i = 0; i <= 30; ++i) {
    s.red->SetAnchoredPosition({20.0f + i * 5, 20.0f + i * 4});
    s.blue->SetAnchoredPosition({10.0f + (i % 7) * 9, 10});
    s.engine->StepFrames(1);
  }
  auto mended = s.engine->GetRenderer().ReadFrame();
  auto whole = s.engine->Screenshot();
  ASSERT_TRUE(mended && whole);
  EXPECT_EQ(mended->pixels, whole->pixels);
  // Red ends at (170..190, 140..160), under the navy clip and out past it.
  EXPECT_EQ(mended->At(175, 150), kNavy);
  EXPECT_EQ(mended->At(185, 150), kRed);
  EXPECT_EQ(mended->At(25, 25), kGrey);
}
