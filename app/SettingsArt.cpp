/*
 * Computes white shapes pixel by pixel, with the edge smoothing held in alpha. Each shape works
 * out a signed distance to its outline at the pixel's centre, adds 0.5 and lets Byte turn it into
 * alpha, so the edge fades over about one pixel. The rounded sprites also carry nine-slice
 * borders.
 */
#include "app/SettingsArt.h"

#include <algorithm>
#include <cmath>

namespace QuirraStudios::QuirraJigsawPuzzle::SettingsArt {
using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {
// The clamp is needed because coverage is negative outside a shape and far above 1 inside it. A
// half-covered pixel gives 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Rows run bottom-up in the sprite's pixels, so the top edge is the last row.
Sprite RoundedCorners(int radius, bool top) {
  // Two corners plus two middle pixels, which are what stretches between the borders: radius 135
  // gives 272.
  const int size = radius * 2 + 2;
  PixelBuffer px(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f;
      const bool rounded = top ? fy > size - radius : fy < radius;
      float coverage = 1;
      if (rounded) {
        // Measures from the nearest corner centre, or straight up or down between the two. At
        // radius 135 the outermost corner pixel is about 190 away and ends clear, while the middle
        // of the edge row gets exactly 1.
        const float cx = std::clamp(fx, static_cast<float>(radius), static_cast<float>(size - radius));
        const float cy = top ? static_cast<float>(size - radius) : static_cast<float>(radius);
        coverage = radius - std::hypot(fx - cx, fy - cy) + 0.5f;
      }
      px.At(x, y) = Rgba32{255, 255, 255, Byte(coverage)};
    }
  Sprite s = Sprite::Whole(Texture::FromPixels(std::move(px)));
  s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = static_cast<float>(radius);
  return s;
}
}  // namespace

Sprite RoundedTop(int radius) { return RoundedCorners(radius, true); }
Sprite RoundedBottom(int radius) { return RoundedCorners(radius, false); }

TexturePtr Disc(int diameter) {
  PixelBuffer px(diameter, diameter);
  // Both the centre and the radius.
  const float c = diameter / 2.0f;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x)
      px.At(x, y) = Rgba32{255, 255, 255, Byte(c - std::hypot(x + 0.5f - c, y + 0.5f - c) + 0.5f)};
  return Texture::FromPixels(std::move(px));
}

TexturePtr Chevron(int size) {
  PixelBuffer px(size, size);
  const float thickness = size * 0.12f;
  // Two strokes meeting at the right: from (0.35, 0.15) to (0.65, 0.5) to (0.35, 0.85).
  const auto segment = [&](float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float fx = x + 0.5f, fy = y + 0.5f, s = static_cast<float>(size);
      // Taking the nearer stroke joins the two without a seam. The shape is symmetric top to
      // bottom, so row order does not matter.
      const float d = std::min(segment(fx, fy, 0.35f * s, 0.15f * s, 0.65f * s, 0.5f * s),
                               segment(fx, fy, 0.65f * s, 0.5f * s, 0.35f * s, 0.85f * s));
      px.At(x, y) = Rgba32{255, 255, 255, Byte(thickness / 2 - d + 0.5f)};
    }
  return Texture::FromPixels(std::move(px));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SettingsArt
