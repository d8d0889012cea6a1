#pragma once
// The game's watermark composed onto a finished 1024 x 1024 picture: flush with the right edge
// (columns 768-1023), its bottom row 30 rows above the picture's bottom, straight-alpha
// source-over. The share button always shares this picture; the download saves it until the
// watermark is removed.
#include <cstdint>

#include "platform/engine/Pixels.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class BlendTextureWithWatermarkHelper {
 public:
  static constexpr int kSide = 1024;
  static constexpr int kWatermarkWidth = 256;
  static constexpr int kMaxWatermarkHeight = 994;  // 30 rows margin + 994 rows = the picture's height
  static constexpr int kBottomRow = 30;
  static constexpr const char* kWatermarkResource = "ImageData/watermark";

  // A new 1024 x 1024 readable picture with the watermark on it; the caller owns it. A source of
  // another size is scaled to 1024 x 1024 first (with a log line); null (logged) for a null,
  // released or unreadable source. Without a usable watermark the picture comes back as it is.
  static Tovrin::Engine::TexturePtr BlendTexture_1024(const Tovrin::Engine::TexturePtr& sourceTex_1024);

  // The composition on pixels. `picture` must be 1024 x 1024 and `watermark` 256 wide and at
  // most 994 rows; anything else is refused (false, logged) and nothing is written.
  static bool Blend(Tovrin::PixelBuffer& picture, const Tovrin::PixelBuffer& watermark);
  // One pixel: `over` (the watermark) onto `under`, rounded to the nearest byte, ties to even.
  static Tovrin::Rgba32 SourceOver(Tovrin::Rgba32 over, Tovrin::Rgba32 under);

  // The watermark picture from the resources, kept once read; null (logged) when it is missing
  // or not usable.
  static const Tovrin::PixelBuffer* Watermark();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
