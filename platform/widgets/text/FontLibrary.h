#pragma once
// The text service: the bundled fonts opened through SDL2_ttf, one face per style and pixel
// size, and text rasterised into white pictures (labels tint them when drawing, so a colour
// change costs no new picture).
#include "platform/engine/Pixels.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tovrin::Engine {

enum class FontStyle { Regular, Bold };
enum class LineAlign { Left, Center, Right };

struct TextExtent {
  int width = 0;
  int height = 0;
};

class FontLibrary {
 public:
  // The process-wide library; fonts are read from the assets' "Fonts" on first use.
  static FontLibrary& Instance();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Replaces the fonts' folder in the assets (drops open faces). It holds NotoSans-Regular.ttf
  // and NotoSans-Bold.ttf.
  void SetFontFolder(std::string folder);
  bool Available(FontStyle style, int pixelSize);
  // Changes whenever the fonts are replaced, so labels draw themselves again.
  int Generation() const { return generation_; }

  // White text with straight alpha, bottom-up rows. wrapWidth 0: lines break only at '\n'.
  // nullopt for empty text or when no font could be opened (logged once).
  std::optional<PixelBuffer> Render(std::string_view utf8, FontStyle style, int pixelSize, int wrapWidth,
                                    LineAlign align);
  // Width of one line of text in pixels (no wrapping), for carets.
  int LineWidth(std::string_view utf8, FontStyle style, int pixelSize);
  int LineHeight(FontStyle style, int pixelSize);

 private:
  FontLibrary();
  struct Face;
  Face* Open(FontStyle style, int pixelSize);
  std::string folder_ = "Fonts";
  // Each style's file, read once; SDL_ttf reads a face from memory for as long as it is open.
  std::map<FontStyle, std::shared_ptr<const std::vector<uint8_t>>> files_;
  std::map<std::pair<FontStyle, int>, std::unique_ptr<Face>> faces_;
  bool ttfReady_ = false;
  bool reportedMissing_ = false;
  int generation_ = 0;
};

}  // namespace Tovrin::Engine
