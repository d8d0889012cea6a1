/*
 * Softens an 8-bit coverage image and then tints it. The blur copies the bytes into floats,
 * averages rows and columns in turn, and writes the result back to the same surface. The colouring
 * step reads that surface, finds its strongest byte and scales opacity so that this byte reaches
 * the style's peak. Both work on raw pixel memory, so pending cairo drawing must be flushed before
 * they are called.
 */
#include "tools/piece_artwork/SoftOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace QuirraTools {
namespace {

// One box pass over a line of `count` samples spaced by `stride`.
void BoxLine(float* data, int count, int stride, int radius, std::vector<float>& scratch) {
  // The line is overwritten as the window moves, yet samples leaving the window are needed at
  // their old values, so they are read from this copy.
  scratch.resize(count);
  for (int i = 0; i < count; ++i) scratch[i] = data[static_cast<size_t>(i) * stride];
  const float norm = 1.0f / (2 * radius + 1);
  float sum = 0;
  // Samples beyond the ends count as zero while the divisor stays at full width, so edges fade:
  // five ones with radius 1 become 2/3, 1, 1, 1, 2/3.
  for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? scratch[i] : 0.0f;
  for (int i = 0; i < count; ++i) {
    data[static_cast<size_t>(i) * stride] = sum * norm;
    const int out = i - radius, in = i + radius + 1;
    if (out >= 0) sum -= scratch[out];
    if (in < count) sum += scratch[in];
  }
}

}  // namespace

void BoxBlurAlpha(cairo_surface_t* alpha, int radius) {
  const int w = cairo_image_surface_get_width(alpha);
  const int h = cairo_image_surface_get_height(alpha);
  const int stride = cairo_image_surface_get_stride(alpha);
  unsigned char* bytes = cairo_image_surface_get_data(alpha);
  // Floats carry the values between passes, so rounding to bytes happens once at the end.
  std::vector<float> field(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) field[static_cast<size_t>(y) * w + x] = bytes[y * stride + x] / 255.0f;
  std::vector<float> scratch;
  for (int pass = 0; pass < 3 && radius > 0; ++pass) {
    for (int y = 0; y < h; ++y) BoxLine(&field[static_cast<size_t>(y) * w], w, 1, radius, scratch);
    // A column is a line whose neighbouring samples lie w floats apart.
    for (int x = 0; x < w; ++x) BoxLine(&field[x], h, w, radius, scratch);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bytes[y * stride + x] = static_cast<unsigned char>(std::clamp(field[static_cast<size_t>(y) * w + x], 0.0f, 1.0f) * 255.0f + 0.5f);
  cairo_surface_mark_dirty(alpha);
}

Surface ColourFromCoverage(cairo_surface_t* alpha, const SoftOutlineStyle& style) {
  const int w = cairo_image_surface_get_width(alpha);
  const int h = cairo_image_surface_get_height(alpha);
  const int inStride = cairo_image_surface_get_stride(alpha);
  const unsigned char* in = cairo_image_surface_get_data(alpha);
  // Starting at 1 keeps the division below valid for a blank surface.
  int peak = 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) peak = std::max<int>(peak, in[y * inStride + x]);

  Surface out = MakeSurface(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(out.get());
  const int outStride = cairo_image_surface_get_stride(out.get());
  unsigned char* outBytes = cairo_image_surface_get_data(out.get());
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(outBytes + y * outStride);
    for (int x = 0; x < w; ++x) {
      // With peak 80, byte 40 and peakOpacity 0.5, a is 0.25 and the stored alpha is 64.
      const double a = std::min(1.0, in[y * inStride + x] / static_cast<double>(peak)) * style.peakOpacity;
      // cairo keeps premultiplied ARGB in native-endian 32-bit words.
      const auto channel = [a](double c) { return static_cast<uint32_t>(std::lround(c * a * 255.0)); };
      row[x] = (static_cast<uint32_t>(std::lround(a * 255.0)) << 24) | (channel(style.red) << 16) |
               (channel(style.green) << 8) | channel(style.blue);
    }
  }
  cairo_surface_mark_dirty(out.get());
  return out;
}

}  // namespace QuirraTools
