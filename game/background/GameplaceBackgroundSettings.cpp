/*
 * Reads the palette from JSON text in stages: the resource is loaded, the root and its list are
 * checked, and each entry is then validated separately. A bad entry costs only itself, while a
 * failure of the whole, or a list with no usable entry, ends in Fallback. Each path therefore
 * returns at least one background, which the manager depends on.
 */
#include "game/background/GameplaceBackgroundSettings.h"

#include <cctype>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/Json.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Engine::Color;
namespace Json = Tovrin::Platform::Json;

namespace {

std::optional<Color> ReadColor(const Json::Value& entry, const char* member) {
  const auto it = entry.find(member);
  if (it == entry.end() || !it->is_string()) return std::nullopt;
  const std::string hex = it->get<std::string>();
  // Seven characters are # and six digits, nine add two for alpha: "#3B4150" passes, "3B4150" and
  // "#FFF" do not. The length is tested first, so an empty string is rejected before hex[0] is
  // examined.
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
  // The cast is needed because isxdigit is undefined for negative char values.
  for (size_t i = 1; i < hex.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(hex[i]))) return std::nullopt;
  return Color::FromHex(hex.c_str());
}

std::optional<GameplaceBackground> ReadEntry(const Json::Value& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto id = entry.find("Id");
  // The range is checked on the 64-bit value before narrowing, so an id of 3000000000 is refused
  // instead of wrapping to another number.
  if (id == entry.end() || !id->is_number_integer() || !std::in_range<int32_t>(id->get<int64_t>())) return std::nullopt;
  const auto background = ReadColor(entry, "BackgroundColor");
  const auto darker = ReadColor(entry, "Darker");
  if (!background || !darker) return std::nullopt;
  return GameplaceBackground{static_cast<int32_t>(id->get<int64_t>()), *background, *darker};
}

GameplaceBackgroundSettings Fallback(std::string_view source, std::string_view why) {
  Tovrin::Log::Error("backgrounds: {} {}; using the built-in colour", source, why);
  return {{GameplaceBackgroundSettings::BuiltIn()}};
}

}  // namespace

GameplaceBackground GameplaceBackgroundSettings::BuiltIn() {
  return {0, Color::FromBytes(0x3B, 0x41, 0x50), Color::FromBytes(0x2B, 0x2D, 0x33)};
}

GameplaceBackgroundSettings GameplaceBackgroundSettings::Load(std::string_view resourceName) {
  const std::optional<std::string> text = Tovrin::Platform::Files::LoadResourceText(resourceName);
  if (!text) return Fallback(resourceName, "is missing");
  return Parse(*text, resourceName);
}

GameplaceBackgroundSettings GameplaceBackgroundSettings::Parse(std::string_view text, std::string_view source) {
  const std::optional<Json::Value> json = Json::Parse(text);
  if (!json || !json->is_object()) return Fallback(source, "is not a JSON object");
  const auto list = json->find("backgrounds");
  if (list == json->end() || !list->is_array()) return Fallback(source, "has no list \"backgrounds\"");
  GameplaceBackgroundSettings settings;
  for (size_t i = 0; i < list->size(); ++i) {
    if (auto entry = ReadEntry((*list)[i])) {
      // Ids are not compared with each other; if one is repeated, the manager's lookup finds the
      // earlier entry.
      settings.backgrounds.push_back(*entry);
    } else {
      Tovrin::Log::Error("backgrounds: entry {} of {} needs a whole-number \"Id\" and the colours "
                         "\"BackgroundColor\" and \"Darker\" as \"#RRGGBB\"; left out",
                         i, source);
    }
  }
  if (settings.backgrounds.empty()) return Fallback(source, "has no readable background");
  return settings;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
