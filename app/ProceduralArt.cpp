/*
 * Computes pictures pixel by pixel, with no image files. The sunset and the ring sample each pixel
 * at its centre, fill a buffer and move it into a texture, while the rounded rectangle comes from
 * the board's own sprite maker.
 */
#include "app/ProceduralArt.h"

#include <algorithm>
#include <cmath>

#include "game/board/RoundedImage.h"

namespace QuirraStudios::QuirraJigsawPuzzle::ProceduralArt {
using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {
// Clamps before scaling, so overshooting colours cannot wrap round; 0.5 gives 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}

Sprite RoundedRect(int radius) { return RoundedImage::RoundedSprite(radius); }

TexturePtr SunsetPicture(int size) {
  PixelBuffer px(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / size, v = (y + 0.5f) / size;  // v = 0 at the bottom
      float r = 0.98f - 0.5f * v, g = 0.55f + 0.25f * v - 0.2f * u, b = 0.35f + 0.55f * v;
      float sun = std::hypot(u - 0.68f, v - 0.62f);
      if (sun < 0.14f) {
        r = 1.0f;
        g = 0.86f;
        b = 0.45f;
      }
      // The hill line stays between 0.15 and 0.41, below the sun's lower edge at 0.48.
      float hill = 0.28f + 0.08f * std::sin(u * 7.0f) + 0.05f * std::sin(u * 17.0f + 1.0f);
      if (v < hill) {
        r = 0.18f + 0.1f * u;
        g = 0.42f + 0.2f * v;
        b = 0.3f;
      }
      px.At(x, y) = Rgba32{Byte(r), Byte(g), Byte(b), 255};
    }
  return Texture::FromPixels(std::move(px));
}

TexturePtr Ring(int size, float thickness) {
  PixelBuffer px(size, size);
  // Size 128 with thickness 10 gives radii 63 and 53; the spare pixel leaves room for the soft
  // edge.
  float c = size / 2.0f, outer = c - 1, inner = outer - thickness;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float d = std::hypot(dx, dy);
      float coverage = std::clamp(std::min(outer - d, d - inner) + 0.5f, 0.0f, 1.0f);
      float angle = std::atan2(dy, dx);  // the tail fades out towards the gap
      // Runs from 0 to 1 around the circle, so opacity climbs from 15% to 100%.
      float tail = std::clamp((angle + 3.14159f) / (2 * 3.14159f), 0.0f, 1.0f);
      px.At(x, y) = Rgba32{255, 255, 255, Byte(coverage * (0.15f + 0.85f * tail))};
    }
  return Texture::FromPixels(std::move(px));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::ProceduralArt
