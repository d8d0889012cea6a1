/*
 * Draws white icons from formulas: a shape is a yes-or-no test on a point, and Shape turns that
 * test into a texture by counting how many samples in a pixel pass. Round icons test radius and
 * angle, while the check, cross and arrow are strokes: points close enough to a line segment.
 * BottomShade writes its pixels directly because it is a gradient with no outline. The functions
 * keep no state and a call builds a new texture, so callers that show an icon often should keep
 * and share the result.
 */
#include "app/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace QuirraStudios::QuirraJigsawPuzzle::MenuArt {
using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {
using Inside = std::function<bool(float x, float y)>;  // x, y in -1 … 1, y up

// Coverage by 4 x 4 samples per pixel; rows run bottom-up.
TexturePtr Shape(int size, const Inside& inside) {
  PixelBuffer px(size, size);
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, centred in it. An edge that lets 8
          // of the 16 through gives 8 * 255 / 16 = 127.
          const float fx = (x + (sx + 0.5f) / kSamples) / size * 2 - 1;
          const float fy = (y + (sy + 0.5f) / kSamples) / size * 2 - 1;
          hits += inside(fx, fy) ? 1 : 0;
        }
      px.At(x, y) = Rgba32{255, 255, 255, static_cast<uint8_t>(hits * 255 / (kSamples * kSamples))};
    }
  // White, tinted where shown: its opacity is all the CPU keeps.
  TexturePtr shape = Texture::FromPixels(std::move(px));
  shape->KeepCoverageOnly();
  return shape;
}

bool InHeart(float x, float y, float scale) {
  // Dividing by the scale makes a larger scale a larger heart; the 0.12 moves it down by 0.12 *
  // scale.
  x /= scale;
  y = y / scale + 0.12f;
  const float a = x * x + y * y - 0.5f;
  return a * a * a - x * x * y * y * y * 1.2f < 0;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // The clamp keeps the nearest point on the segment, which rounds the stroke's ends. The two ends
  // must differ, since their squared distance is the divisor.
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}
}  // namespace

TexturePtr Heart(int size) { return Shape(size, [](float x, float y) { return InHeart(x, y, 1.25f); }); }

// Cuts a smaller heart out of the large one. The large one sits 0.12 * 1.25 = 0.15 low and the
// small one 0.12 * 0.92 + 0.03 = 0.14, so the rim stays nearly even.
TexturePtr HeartOutline(int size) {
  return Shape(size, [](float x, float y) { return InHeart(x, y, 1.25f) && !InHeart(x, y + 0.03f, 0.92f); });
}

TexturePtr Check(int size) {
  return Shape(size, [](float x, float y) {
    return SegmentDistance(x, y, -0.55f, 0.0f, -0.15f, -0.4f) < 0.13f ||
           SegmentDistance(x, y, -0.15f, -0.4f, 0.6f, 0.42f) < 0.13f;
  });
}

TexturePtr Star(int size) {
  return Shape(size, [](float x, float y) {
    // Inside when the angle's radius is below the star's edge at that angle.
    const float r = std::hypot(x, y);
    float a = std::atan2(x, y);  // 0 at the top
    const float sector = 2 * std::numbers::pi_v<float> / 5;
    // Folds the full turn into one 72 degree sector around a point of the star: 72 degrees becomes
    // 0, a point, and 36 becomes -36, an inner corner.
    a = std::fmod(std::abs(a) + sector / 2, sector) - sector / 2;
    const float outer = 0.95f, inner = 0.42f;
    // Edge between the outer point (a = 0) and the inner corner (a = sector / 2).
    const float t = std::abs(a) / (sector / 2);
    const float ox = 0, oy = outer;
    const float ix = inner * std::sin(sector / 2), iy = inner * std::cos(sector / 2);
    const float px = r * std::sin(std::abs(a)), py = r * std::cos(std::abs(a));
    (void)t;
    // Which side of the edge line the point is on.
    return (ix - ox) * (py - oy) - (iy - oy) * (px - ox) <= 0;
  });
}

TexturePtr Coin(int size) {
  return Shape(size, [](float x, float y) {
    const float r = std::hypot(x, y);
    return r < 0.95f && !(r > 0.62f && r < 0.74f);
  });
}

TexturePtr Gear(int size) {
  return Shape(size, [](float x, float y) {
    const float r = std::hypot(x, y);
    const float a = std::atan2(y, x);
    // The cosine peaks eight times per turn, which gives eight teeth.
    const float tooth = std::cos(a * 8) > 0.2f ? 0.95f : 0.74f;
    return r < tooth && r > 0.32f;
  });
}

TexturePtr Grid(int size) {
  return Shape(size, [](float x, float y) {
    auto cell = [](float v) { return std::abs(v) > 0.12f && std::abs(v) < 0.9f; };
    return cell(x) && cell(y);
  });
}

TexturePtr Compass(int size) {
  return Shape(size, [](float x, float y) {
    const float r = std::hypot(x, y);
    const bool ring = r < 0.95f && r > 0.78f;
    // A needle: a diamond turned 45 degrees.
    const float u = (x + y) * 0.7071f, v = (y - x) * 0.7071f;
    const bool needle = std::abs(u) / 0.62f + std::abs(v) / 0.22f < 1;
    return ring || needle;
  });
}

TexturePtr Cross(int size) {
  return Shape(size, [](float x, float y) {
    return SegmentDistance(x, y, -0.55f, -0.55f, 0.55f, 0.55f) < 0.12f ||
           SegmentDistance(x, y, -0.55f, 0.55f, 0.55f, -0.55f) < 0.12f;
  });
}

TexturePtr BackArrow(int size) {
  return Shape(size, [](float x, float y) {
    return SegmentDistance(x, y, 0.25f, 0.6f, -0.35f, 0.0f) < 0.12f ||
           SegmentDistance(x, y, -0.35f, 0.0f, 0.25f, -0.6f) < 0.12f;
  });
}

TexturePtr Disc(int size) { return Shape(size, [](float x, float y) { return std::hypot(x, y) < 0.97f; }); }

TexturePtr BottomShade(int height) {
  PixelBuffer px(4, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < 4; ++x) {
      // Row 0 is the bottom. The 1.6 power leaves about a third of full opacity halfway up, where
      // a straight ramp would have half.
      const float t = 1 - (y + 0.5f) / height;  // 1 at the bottom row
      px.At(x, y) = Rgba32{255, 255, 255, static_cast<uint8_t>(std::lround(std::pow(t, 1.6f) * 255))};
    }
  return Texture::FromPixels(std::move(px));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::MenuArt
