#include "game/board/BoardCorners.h"

#include <algorithm>
#include <cmath>

#include "game/background/GameplaceBackgroundImage.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// The corner's curve in the cap's picture, and how far the cap reaches past the board's edges:
// a layer drawn pixel for pixel may end up to a pixel outside the board's own edge.
constexpr int kCurvePixels = 64;
constexpr int kBleedPixels = 16;
constexpr int kCapPixels = kCurvePixels + kBleedPixels;

// The cap's curve lies this much inside the picture's, so that the picture's soft edge is
// covered and the dark cells never show through where both are partly clear (about half a
// screen pixel at the sizes the corners are drawn).
constexpr float kOverlapPixels = 1.5f;

// What lies outside a quarter circle whose centre is the corner opposite (ax, ay): the inverse
// of the rounded sprite's corner, with a one-pixel soft edge, and the bleed past the corner.
TexturePtr CapPicture(int ax, int ay) {
  constexpr float r = kCurvePixels;
  Tovrin::PixelBuffer px(kCapPixels, kCapPixels);
  // Rows are bottom-up, as the layout's y; the bleed lies on the board corner's side.
  const float cx = ax ? 0.0f : kBleedPixels + r, cy = ay ? 0.0f : kBleedPixels + r;
  for (int y = 0; y < kCapPixels; ++y)
    for (int x = 0; x < kCapPixels; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float inside = std::clamp(r - kOverlapPixels - d + 0.5f, 0.0f, 1.0f);
      px.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround((1 - inside) * 255))};
    }
  return Texture::FromPixels(std::move(px));
}

}  // namespace

BoardCorners& BoardCorners::Create(Node& node, const Image& pictureMask) {
  auto& corners = node.AddComponent<BoardCorners>();
  corners.pictureMask = &pictureMask;
  static constexpr const char* kNames[] = {"BottomLeft", "BottomRight", "TopLeft", "TopRight"};
  for (int i = 0; i < 4; ++i) {
    const int ax = i % 2, ay = i / 2;
    Node& cap = node.AddChild(kNames[i]);
    const Vec2 corner{static_cast<float>(ax), static_cast<float>(ay)};
    cap.SetAnchors(corner, corner);
    cap.SetPivot(corner);
    auto& image = cap.AddComponent<Image>();
    image.SetSprite(Sprite::Whole(CapPicture(ax, ay)));
    image.raycastTarget = false;
    cap.AddComponent<GameplaceBackgroundImage>().image = &image;
    corners.m_caps[i] = &cap;
  }
  corners.Fit();
  return corners;
}

void BoardCorners::LateUpdate() { Fit(); }

void BoardCorners::Fit() {
  float left = 0, bottom = 0, right = 0, top = 0;
  if (pictureMask) pictureMask->SlicedBorders(left, bottom, right, top);
  if (left == m_side) return;
  m_side = left;  // the sprite's corners are round, so every border is the same
  const float bleed = m_side * kBleedPixels / kCurvePixels;
  for (int i = 0; i < 4; ++i) {
    if (!m_caps[i]) continue;
    m_caps[i]->SetSizeDelta({m_side + bleed, m_side + bleed});
    m_caps[i]->SetAnchoredPosition({i % 2 ? bleed : -bleed, i / 2 ? bleed : -bleed});
  }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
