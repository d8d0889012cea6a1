#include "economy/download/BlendTextureWithWatermarkHelper.h"

#include <algorithm>
#include <optional>

#include "content/pictures/Texture2DHelper.h"
#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;

namespace {

// p / q rounded to the nearest integer, ties to the even one, held to a byte (q > 0, p >= 0).
// Integer arithmetic, so a value exactly half-way between two bytes is seen as such.
uint8_t RoundHalfEven(int64_t p, int64_t q) {
  int64_t whole = p / q;
  const int64_t twice = 2 * (p % q);
  if (twice > q || (twice == q && (whole & 1))) ++whole;
  return static_cast<uint8_t>(std::clamp<int64_t>(whole, 0, 255));
}

// Bilinear resampling to side x side, for pictures that do not come at the size the placement
// is made for.
PixelBuffer Resampled(const PixelBuffer& source, int side) {
  PixelBuffer out(side, side);
  const float sx = static_cast<float>(source.width) / side, sy = static_cast<float>(source.height) / side;
  for (int y = 0; y < side; ++y) {
    const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(source.height - 1));
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, source.height - 1);
    const float ty = fy - y0;
    for (int x = 0; x < side; ++x) {
      const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(source.width - 1));
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, source.width - 1);
      const float tx = fx - x0;
      auto mix = [&](auto channel) {
        const float top = channel(source.At(x0, y1)) * (1 - tx) + channel(source.At(x1, y1)) * tx;
        const float bottom = channel(source.At(x0, y0)) * (1 - tx) + channel(source.At(x1, y0)) * tx;
        return static_cast<uint8_t>(std::clamp(bottom * (1 - ty) + top * ty + 0.5f, 0.0f, 255.0f));
      };
      out.At(x, y) = {mix([](Rgba32 p) { return float(p.r); }), mix([](Rgba32 p) { return float(p.g); }),
                      mix([](Rgba32 p) { return float(p.b); }), mix([](Rgba32 p) { return float(p.a); })};
    }
  }
  return out;
}

bool UsableWatermark(const PixelBuffer& w) {
  return w.width == BlendTextureWithWatermarkHelper::kWatermarkWidth && w.height > 0 &&
         w.height <= BlendTextureWithWatermarkHelper::kMaxWatermarkHeight &&
         w.pixels.size() == static_cast<size_t>(w.width) * w.height;
}

}  // namespace

Rgba32 BlendTextureWithWatermarkHelper::SourceOver(Rgba32 over, Rgba32 under) {
  // With every channel a fraction of 255: c = (1 - as) ad, ao = as + c, colour = (w as + t c) / ao.
  // In bytes: ao * 255 = (255 As + (255 - As) Ad) / 255, and colour * 255 =
  // (255 W As + T (255 - As) Ad) / (255 As + (255 - As) Ad).
  const int64_t as = over.a, ad = under.a;
  const int64_t n = 255 * as + (255 - as) * ad;
  if (n == 0) return under;
  auto colour = [&](int64_t w, int64_t t) { return RoundHalfEven(255 * w * as + t * (255 - as) * ad, n); };
  return {colour(over.r, under.r), colour(over.g, under.g), colour(over.b, under.b), RoundHalfEven(n, 255)};
}

bool BlendTextureWithWatermarkHelper::Blend(PixelBuffer& picture, const PixelBuffer& watermark) {
  if (picture.width != kSide || picture.height != kSide || picture.pixels.size() != size_t{kSide} * kSide) {
    Tovrin::Log::Error("watermark: the picture is {}x{}, not {}x{}; nothing composed", picture.width,
                       picture.height, kSide, kSide);
    return false;
  }
  if (!UsableWatermark(watermark)) {
    Tovrin::Log::Error("watermark: the watermark is {}x{}; it must be {} wide and at most {} tall", watermark.width,
                       watermark.height, kWatermarkWidth, kMaxWatermarkHeight);
    return false;
  }
  const size_t count = watermark.pixels.size();
  for (size_t i = 0; i < count; ++i) {
    const size_t target = (i / kWatermarkWidth + kBottomRow) * kSide + (i % kWatermarkWidth) + (kSide - kWatermarkWidth);
    picture.pixels[target] = SourceOver(watermark.pixels[i], picture.pixels[target]);
  }
  return true;
}

const PixelBuffer* BlendTextureWithWatermarkHelper::Watermark() {
  // Kept once read; a failed read is tried again at the next picture (the assets may come later).
  static std::optional<PixelBuffer> watermark;
  if (watermark) return &*watermark;
  std::optional<PixelBuffer> read = Tovrin::Platform::Files::LoadResourcePicture(kWatermarkResource);
  if (!read) {
    Tovrin::Log::Error("watermark: '{}' could not be read; the picture is left without it", kWatermarkResource);
    return nullptr;
  }
  if (!UsableWatermark(*read)) {
    Tovrin::Log::Error("watermark: '{}' is {}x{}; it must be {} wide and at most {} tall", kWatermarkResource,
                       read->width, read->height, kWatermarkWidth, kMaxWatermarkHeight);
    return nullptr;
  }
  watermark = std::move(read);
  return &*watermark;
}

TexturePtr BlendTextureWithWatermarkHelper::BlendTexture_1024(const TexturePtr& sourceTex_1024) {
  TexturePtr copy = Texture2DHelper::CreateReadableTexture(sourceTex_1024);
  const PixelBuffer* pixels = copy ? copy->Pixels() : nullptr;
  if (!pixels || pixels->Empty()) {
    Tovrin::Log::Error("watermark: no readable picture to compose onto");
    return nullptr;
  }
  PixelBuffer composed;
  if (pixels->width != kSide || pixels->height != kSide) {
    Tovrin::Log::Warning("watermark: the picture is {}x{}; scaled to {}x{} first", pixels->width, pixels->height,
                         kSide, kSide);
    composed = Resampled(*pixels, kSide);
  } else {
    composed = *pixels;
  }
  copy.reset();  // the readable copy goes as soon as its pixels are taken
  if (const PixelBuffer* watermark = Watermark()) Blend(composed, *watermark);
  TexturePtr result = Texture::FromPixels(std::move(composed));
  result->Upload();
  return result;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
