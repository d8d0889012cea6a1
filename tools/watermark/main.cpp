// Draws the game's watermark: its name in the bundled bold type over a soft dark band, 256
// pixels wide with straight alpha, the band running off the right edge (the watermark sits
// flush with the picture's right edge). Writes assets/ImageData/watermark.png unless told
// another path; the file is committed, so run it only after changing the look.
//
//   make-watermark [OUT.png] [--assets DIR]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "economy/download/BlendTextureWithWatermarkHelper.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "platform/widgets/text/FontLibrary.h"

using QuirraStudios::QuirraJigsawPuzzle::BlendTextureWithWatermarkHelper;
using Tovrin::PixelBuffer;
using Tovrin::Rgba32;
using Tovrin::Engine::FontLibrary;
using Tovrin::Engine::FontStyle;
using Tovrin::Engine::LineAlign;

namespace {

constexpr int kWidth = BlendTextureWithWatermarkHelper::kWatermarkWidth;
constexpr int kHeight = 64;
constexpr std::string_view kName = "Quirra Jigsaw";
constexpr float kBandAlpha = 0.42f;
constexpr float kFadeLeft = 56;   // the band fades in over this many pixels from the left
constexpr float kFadeEdge = 10;   // and over this many at its top and bottom
constexpr int kTextMargin = 14;   // from the right edge

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

uint8_t Byte(float fraction) { return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255)); }

// Places `glyphs` (white with alpha) at (left, bottom) in `into`, tinted and faded.
void Over(PixelBuffer& into, const PixelBuffer& glyphs, int left, int bottom, Rgba32 tint, float opacity) {
  for (int y = 0; y < glyphs.height; ++y)
    for (int x = 0; x < glyphs.width; ++x) {
      const int tx = left + x, ty = bottom + y;
      if (tx < 0 || ty < 0 || tx >= into.width || ty >= into.height) continue;
      Rgba32 over = tint;
      over.a = Byte(glyphs.At(x, y).a / 255.0f * opacity);
      into.At(tx, ty) = BlendTextureWithWatermarkHelper::SourceOver(over, into.At(tx, ty));
    }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "assets/ImageData/watermark.png";
  std::string assets = Tovrin::Platform::Files::DefaultAssetsLocation().string();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) assets = argv[++i];
    else if (!arg.empty() && arg[0] != '-') out = arg;
    else {
      std::fprintf(stderr, "usage: make-watermark [OUT.png] [--assets DIR]\n");
      return 2;
    }
  }
  if (!Tovrin::Platform::Files::Configure(std::nullopt, assets)) {
    std::fprintf(stderr, "make-watermark: '%s' is not an assets folder or archive\n", assets.c_str());
    return 2;
  }

  FontLibrary& fonts = FontLibrary::Instance();
  int size = 40;
  while (size > 12 && fonts.LineWidth(kName, FontStyle::Bold, size) > kWidth - 2 * kTextMargin - 8) --size;
  auto text = fonts.Render(kName, FontStyle::Bold, size, 0, LineAlign::Left);
  if (!text) {
    std::fprintf(stderr, "make-watermark: the bold font could not be opened\n");
    return 1;
  }

  PixelBuffer mark(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float across = Smooth((x + 0.5f) / kFadeLeft);
      const float edge = Smooth(std::min(y + 0.5f, kHeight - y - 0.5f) / kFadeEdge);
      mark.At(x, y) = Rgba32{20, 22, 30, Byte(kBandAlpha * across * edge)};
    }
  const int left = kWidth - kTextMargin - text->width;
  const int bottom = (kHeight - text->height) / 2;
  Over(mark, *text, left + 1, bottom - 2, Rgba32{0, 0, 0, 0}, 0.45f);  // a soft drop under the letters
  Over(mark, *text, left, bottom, Rgba32{255, 255, 255, 0}, 0.92f);

  if (!Tovrin::Platform::Pictures::EncodePng(mark) ||
      !Tovrin::Platform::Files::WriteBytes(out, *Tovrin::Platform::Pictures::EncodePng(mark))) {
    std::fprintf(stderr, "make-watermark: could not write '%s'\n", out.c_str());
    return 1;
  }
  std::printf("make-watermark: %s (%dx%d, type %d px)\n", out.c_str(), kWidth, kHeight, size);
  return 0;
}
