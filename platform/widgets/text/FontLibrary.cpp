/*
 * Opens fonts through SDL_ttf and uses them to measure text and to turn it into pixel buffers.
 * Rendering and measuring both go through Open, which reads a style's file once, keeps one face
 * per style and pixel size, and gives null when no font can be had. Replacing the folder drops the
 * faces and file bytes and raises the generation, by which holders of older pictures can tell that
 * they are stale.
 */
#include "platform/widgets/text/FontLibrary.h"

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace Tovrin::Engine {

struct FontLibrary::Face {
  std::shared_ptr<const std::vector<uint8_t>> file;  // outlives the font that reads it
  TTF_Font* font = nullptr;
  // This body runs before the members are destroyed, so the font is closed while file still holds
  // the bytes it reads.
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady_) Log::Error("text: SDL_ttf could not start: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Closing a font needs SDL_ttf still running, so the faces go before TTF_Quit.
  faces_.clear();
  if (ttfReady_) TTF_Quit();
}

void FontLibrary::SetFontFolder(std::string folder) {
  // Pointers that Open returned earlier dangle after this, so a Face* must not be kept across a
  // folder change.
  faces_.clear();
  files_.clear();
  folder_ = std::move(folder);
  // Lets a failure in the new folder be logged again.
  reportedMissing_ = false;
  ++generation_;
}

FontLibrary::Face* FontLibrary::Open(FontStyle style, int pixelSize) {
  if (!ttfReady_ || pixelSize <= 0) return nullptr;
  // The clamp comes before the key is built, so requests for 1200 and 1500 pixels share the one
  // face opened at 1000.
  pixelSize = std::min(pixelSize, 1000);
  auto key = std::make_pair(style, pixelSize);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  const std::string entry = folder_ + (style == FontStyle::Bold ? "/NotoSans-Bold.ttf" : "/NotoSans-Regular.ttf");
  auto& file = files_[style];
  if (!file)  // read once; a missing font stays empty rather than being looked for at every label
    file = std::make_shared<const std::vector<uint8_t>>(Platform::Files::ReadAsset(entry).value_or(std::vector<uint8_t>{}));
  // SDL reads these bytes in place without copying them, which is why the face below takes its own
  // share of the file.
  SDL_RWops* source = file->empty() ? nullptr : SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
  TTF_Font* font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;  // closes the source in every case
  if (!font) {
    // One flag serves both styles and every size, so only the first failure after a folder change
    // is logged. Later failures return null silently.
    if (!reportedMissing_) Log::Error("text: cannot open font {}: {}", entry, source ? TTF_GetError() : "not in the assets");
    reportedMissing_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  auto face = std::make_unique<Face>();
  face->file = file;
  face->font = font;
  return (faces_[key] = std::move(face)).get();
}

bool FontLibrary::Available(FontStyle style, int pixelSize) { return Open(style, pixelSize) != nullptr; }

std::optional<PixelBuffer> FontLibrary::Render(std::string_view utf8, FontStyle style, int pixelSize, int wrapWidth,
                                               LineAlign align) {
  if (utf8.empty()) return std::nullopt;
  Face* face = Open(style, pixelSize);
  if (!face) return std::nullopt;
  // The alignment is a setting of the shared face and outlasts the call, so it is set again before
  // every rendering.
  TTF_SetFontWrappedAlign(face->font, align == LineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
  std::string text(utf8);  // SDL_ttf wants a terminated string
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended_Wrapped(face->font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                     static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!rendered) {
    Log::Warning("text: cannot draw \"{}\": {}", text, TTF_GetError());
    return std::nullopt;
  }
  // RGBA32 means the bytes lie in memory as R, G, B, A whatever the machine's byte order, so each
  // row can be copied as it is into the buffer.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return std::nullopt;
  PixelBuffer out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, because SDL may pad them beyond width * 4 bytes. In a picture 3
    // rows high, source row 0 goes to buffer row 2 and row 2 to row 0.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::memcpy(&out.At(0, rgba->h - 1 - y), row, static_cast<size_t>(rgba->w) * 4);  // bottom-up rows
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

int FontLibrary::LineWidth(std::string_view utf8, FontStyle style, int pixelSize) {
  if (utf8.empty()) return 0;
  Face* face = Open(style, pixelSize);
  if (!face) return 0;
  std::string text(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(face->font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int FontLibrary::LineHeight(FontStyle style, int pixelSize) {
  Face* face = Open(style, pixelSize);
  // Without a face the requested pixel size stands in, so line spacing stays usable where
  // LineWidth would give 0.
  return face ? TTF_FontLineSkip(face->font) : pixelSize;
}

}  // namespace Tovrin::Engine
