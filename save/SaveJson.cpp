/*
 * Writes JSON trees as compact text and reads single values back with strict type checks. Writing
 * is a recursive walk that handles objects, arrays and floats itself and leaves other values to
 * the library's dump. Each reader checks the JSON type, then the range where one applies, and
 * assigns only after both pass, so a throw leaves the target as it was.
 */
#include "save/SaveJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

// Shortest digits that read back as the same float; a whole number keeps a ".0" to stay a float.
void AppendFloat(std::string& out, float value) {
  // NaN and infinity have no JSON form; the serializer would write null, unreadable as a number.
  if (!std::isfinite(value)) throw JsonWriteError("a float is not finite");
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const std::string_view text(buffer, static_cast<size_t>(end - buffer));
  out += text;
  // to_chars gives 2.0f as "2", which would parse as an integer, so it becomes "2.0"; 1e+20
  // already has an "e" and is left alone.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// Appends to one shared string and calls itself for each nested value, so the stack depth follows
// the nesting of the tree.
void AppendCompact(std::string& out, const SaveJson& json) {
  switch (json.type()) {
    case SaveJson::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [name, value] : json.items()) {
        if (!first) out += ',';
        first = false;
        // The name goes through dump as a JSON string to get its quotes and escapes.
        out += SaveJson(name).dump();
        out += ':';
        AppendCompact(out, value);
      }
      out += '}';
      break;
    }
    case SaveJson::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& element : json) {
        if (!first) out += ',';
        first = false;
        AppendCompact(out, element);
      }
      out += ']';
      break;
    }
    case SaveJson::value_t::number_float:
      AppendFloat(out, json.get<float>());
      break;
    default:
      out += json.dump();
  }
}

}  // namespace

std::string ToCompactText(const SaveJson& json) {
  std::string out;
  AppendCompact(out, json);
  return out;
}

void RequireObject(const SaveJson& json) {
  if (!json.is_object()) throw JsonReadError("expected an object");
}

void JsonCodec<std::int32_t>::Read(const SaveJson& json, std::int32_t& into) {
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // The unsigned test must come first, because is_number_integer is also true for unsigned values.
  // Read as int64, 18446744073709551615 would turn into -1 and pass the range check below.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(kMax)) throw JsonReadError("out of 32-bit range");
    into = static_cast<std::int32_t>(value);
  } else if (json.is_number_integer()) {
    const auto value = json.get<std::int64_t>();
    if (value < kMin || value > kMax) throw JsonReadError("out of 32-bit range");
    into = static_cast<std::int32_t>(value);
  } else {
    throw JsonReadError("expected an integer");
  }
}

void JsonCodec<bool>::Read(const SaveJson& json, bool& into) {
  if (!json.is_boolean()) throw JsonReadError("expected true or false");
  into = json.get<bool>();
}

void JsonCodec<float>::Read(const SaveJson& json, float& into) {
  // Integers are accepted too, so a stored 1 reads as 1.0f.
  if (!json.is_number()) throw JsonReadError("expected a number");
  const float value = json.get<float>();
  if (!std::isfinite(value)) throw JsonReadError("out of 32-bit float range");
  into = value;
}

SaveJson JsonCodec<std::optional<std::string>>::Write(const std::optional<std::string>& value) {
  if (!value) return nullptr;
  return *value;
}

void JsonCodec<std::optional<std::string>>::Read(const SaveJson& json, std::optional<std::string>& into) {
  // An explicit null clears the field, whereas a missing member never gets here and keeps the
  // value already in it.
  if (json.is_null()) {
    into.reset();
  } else if (json.is_string()) {
    into = json.get<std::string>();
  } else {
    throw JsonReadError("expected a string or null");
  }
}

void JsonCodec<std::string>::Read(const SaveJson& json, std::string& into) {
  if (!json.is_string()) throw JsonReadError("expected a string");
  into = json.get<std::string>();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
