/*
 * Rasterises small white icons from point tests: Draw asks a shape function about sample points
 * spread over each pixel and turns the share that hits into alpha. Each shape here is only a
 * lambda over u and v handed to Draw.
 */
#include "app/SandboxIcons.h"

#include <algorithm>
#include <cmath>

namespace QuirraStudios::QuirraJigsawPuzzle::SandboxIcons {

using namespace Tovrin::Engine;

TexturePtr Draw(int size, const std::function<bool(float u, float v)>& inside) {
  Tovrin::PixelBuffer px(size, size);
  constexpr int kSamples = 4;  // 4x4 supersampling for soft edges
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += inside((x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size) ? 1 : 0;
      // Of the 16 samples, 8 hits give 8 * 255 / 16 = 127 in integer division, and 16 give the
      // full 255.
      px.At(x, y) = {255, 255, 255, static_cast<uint8_t>(hits * 255 / (kSamples * kSamples))};
    }
  // White, tinted where shown: its opacity is all the CPU keeps.
  TexturePtr icon = Texture::FromPixels(std::move(px));
  icon->KeepCoverageOnly();
  return icon;
}

TexturePtr Pause(int size) {
  return Draw(size, [](float u, float v) {
    const bool rows = v > 0.2f && v < 0.8f;
    return rows && ((u > 0.24f && u < 0.42f) || (u > 0.58f && u < 0.76f));
  });
}

TexturePtr Play(int size) {
  return Draw(size, [](float u, float v) {
    if (u < 0.28f || u > 0.8f) return false;
    // The half-height shrinks linearly from 0.32 at u = 0.28 to 0 at the tip, u = 0.8; halfway, at
    // u = 0.54, it is 0.16.
    const float half = (0.8f - u) / 0.52f * 0.32f;
    return std::fabs(v - 0.5f) < half;
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SandboxIcons
