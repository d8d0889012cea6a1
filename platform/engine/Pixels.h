#pragma once
// A CPU picture: 8-bit RGBA, straight alpha, rows stored BOTTOM-UP (row 0 is the
// bottom row), the layout the game's textures and cutting code use throughout.
// Decoders and encoders flip at the edge.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tovrin {

struct Rgba32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba32&, const Rgba32&) = default;
};

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<Rgba32> pixels;  // width * height, bottom-up rows

  PixelBuffer() = default;
  PixelBuffer(int w, int h, Rgba32 fill = {}) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
  Rgba32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgba32& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace Tovrin
