/*
 * Converts a picture's height, width and pixel format to JSON and back. Reading checks only that
 * the members are 32-bit integers; whether they describe a usable picture is for the caller to
 * test.
 */
#include "content/pictures/Texture2DCacheMetadata.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/services/JsonNesting.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {

std::optional<std::int32_t> Int32Member(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  const std::int64_t value = found->get<std::int64_t>();
  // The signed reading of a huge unsigned number wraps: 18446744073709551615 becomes -1 and would
  // pass the range test below. So the unsigned value is compared first.
  if (found->is_number_unsigned() && found->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::string Texture2DCacheMetadata::ToJson() const {
  // The ordered type writes the members as they are added; the plain one would sort them by name.
  nlohmann::ordered_json json;
  json["Height"] = Height;
  json["Width"] = Width;
  json["Format"] = Format;
  return json.dump();
}

std::optional<Texture2DCacheMetadata> Texture2DCacheMetadata::FromJson(std::string_view text) {
  const auto json = Tovrin::Platform::ParseJsonOrDiscarded<nlohmann::json>(text);
  // A discarded value is no object either, so it ends here too.
  if (!json.is_object()) return std::nullopt;
  const auto height = Int32Member(json, "Height");
  const auto width = Int32Member(json, "Width");
  const auto format = Int32Member(json, "Format");
  if (!height || !width || !format) return std::nullopt;
  return Texture2DCacheMetadata{*height, *width, *format};
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
