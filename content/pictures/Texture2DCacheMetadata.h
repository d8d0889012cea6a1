#pragma once
// What the cache keeps beside a picture's pixels: {"Height":h,"Width":w,"Format":f}.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle {

struct Texture2DCacheMetadata {
  // The pixel format of the cache files: 8-bit RGBA, rows bottom-up (the engine's pictures).
  static constexpr std::int32_t kFormatRgba32 = 4;

  std::int32_t Height = 0;
  std::int32_t Width = 0;
  std::int32_t Format = kFormatRgba32;

  std::string ToJson() const;
  // Nothing unless the text is a JSON object with the three members as 32-bit integers.
  static std::optional<Texture2DCacheMetadata> FromJson(std::string_view text);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
