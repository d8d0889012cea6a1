/*
 * Builds a picture clipped to rounded corners and adjusts it afterwards. Create makes the node
 * tree and fills the three pointers that the setters use; until then the setters do nothing. The
 * corner shape comes from RoundedSprite, which draws it in code as a small sprite that slicing can
 * stretch to any size.
 */
#include "game/board/RoundedImage.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

// The value is the mask's multiplier, not a length in pixels.
void RoundedImage::SetRadius(float value) {
  if (mask) mask->pixelsPerUnitMultiplier = value;
}

void RoundedImage::SetTexture(TexturePtr texture) {
  if (image) image->SetTexture(std::move(texture));
}

void RoundedImage::SetFade(float value) {
  if (fade) fade->alpha = value;
}

// Without a fader the picture counts as fully opaque.
float RoundedImage::GetFade() const { return fade ? fade->alpha : 1; }

Sprite RoundedImage::RoundedSprite(int radius) {
  radius = std::max(1, radius);
  // Two pixels remain between the corners as the stretchable middle: radius 40 gives a side of 82.
  const int side = radius * 2 + 2;
  Tovrin::PixelBuffer px(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Distance past the corner circle, antialiased over one pixel.
      const float cx = std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(side - radius));
      // Clamping to the nearest corner centre leaves straight edges opaque: at radius 40, pixel
      // (0, 40) has d = 39.5 and a = 1, while pixel (0, 0) has d of about 55.9 and a = 0.
      const float cy = std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(side - radius));
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float a = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      px.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
    }
  // White, so its opacity is all it keeps on the CPU (masks read it; drawn, it is made white again).
  TexturePtr texture = Texture::FromPixels(std::move(px));
  texture->KeepCoverageOnly();
  Sprite s = Sprite::Whole(std::move(texture));
  // The borders equal the radius, so slicing stretches only the middle and leaves the corners
  // round.
  s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = static_cast<float>(radius);
  return s;
}

RoundedImage& RoundedImage::Create(Node& node, float cornerRadius) {
  auto& rounded = node.AddComponent<RoundedImage>();
  rounded.fade = &node.AddComponent<CanvasGroup>();
  Node& maskNode = node.AddChild("Mask");
  maskNode.StretchToParent();
  rounded.mask = &maskNode.AddComponent<Image>();
  // The cast drops any fraction of the radius, and each call draws a new sprite.
  rounded.mask->SetSprite(RoundedSprite(static_cast<int>(cornerRadius)));
  rounded.mask->type = Image::Type::Sliced;
  rounded.mask->raycastTarget = false;
  maskNode.AddComponent<Mask>().showMaskGraphic = false;
  // The picture must be a child of the mask node to be clipped by it.
  Node& picture = maskNode.AddChild("Image");
  picture.StretchToParent();
  rounded.image = &picture.AddComponent<RawImage>();
  rounded.image->raycastTarget = false;
  return rounded;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
