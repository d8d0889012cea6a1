#pragma once
// JSON for records: objects by member name, members kept in the order they are written,
// compact text. Reading starts from a constructed record, so a missing member keeps the
// constructed value and an unknown member is ignored. Nothing throws across this interface:
// a text that does not parse (or does not fit the record) is reported as failure and logged.
//
// A record type provides, next to it:
//   void to_json(Tovrin::Platform::Json::Value& j, const Record& r);    // Json::Write(j, "Name", r.Name) ...
//   void from_json(const Tovrin::Platform::Json::Value& j, Record& r);  // Json::Read(j, "Name", r.Name) ...
#include "platform/engine/Log.h"
#include "platform/services/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tovrin::Platform::Json {

using Value = nlohmann::ordered_json;

// A 32-bit float as a JSON number in its shortest round-trip form: 0.1f is written 0.1,
// not 0.10000000149011612 as its widening to double would give.
Value Float(float value);

// Compact text; nullopt (and a log line) for a value that cannot be written (invalid UTF-8).
std::optional<std::string> Dump(const Value& value);
// nullopt for an empty text (quietly) or a text that is not JSON or nests deeper than
// kMaxNesting (with a log line).
std::optional<Value> Parse(std::string_view text);

// The bound on nesting (platform/services/JsonNesting.h), under this interface's names.
inline constexpr int kMaxNesting = kMaxJsonNesting;
using NestingTooDeep = JsonNestingTooDeep;
template <typename BasicJson>
BasicJson ParseBounded(std::string_view text) {
  return ParseJsonBounded<BasicJson>(text);
}

// Writes one member; floats (alone or in containers of floats) take the shortest form.
template <typename T>
void Write(Value& object, std::string_view name, const T& field) {
  if constexpr (std::is_same_v<T, float>) {
    object[std::string(name)] = Float(field);
  } else if constexpr (requires { typename T::value_type; } && !std::is_convertible_v<T, std::string_view>) {
    if constexpr (std::is_same_v<typename T::value_type, float>) {
      Value array = Value::array();
      for (float f : field) array.push_back(Float(f));
      object[std::string(name)] = std::move(array);
    } else {
      object[std::string(name)] = field;
    }
  } else {
    object[std::string(name)] = field;
  }
}

namespace Detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// nlohmann converts between flags and numbers on its own (true reads as 1, 2.5 as 2), and a
// number beyond an integer's range would be undefined behaviour; a stored value must fit its
// field as it is.
template <typename T>
void RequireFits(const Value& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) throw std::invalid_argument("expected true or false");
  } else if constexpr (std::is_integral_v<T>) {
    const bool fits = value.is_number_unsigned()  ? std::in_range<T>(value.get<std::uint64_t>())
                      : value.is_number_integer() ? std::in_range<T>(value.get<std::int64_t>())
                                                  : false;
    if (!fits) throw std::invalid_argument("expected a whole number in the field's range");
  } else if constexpr (std::is_floating_point_v<T>) {
    // Below this magnitude a number rounds to a finite T (the largest T and half a step).
    using Limits = std::numeric_limits<T>;
    const double overflow = std::ldexp(2.0 - std::ldexp(1.0, -Limits::digits), Limits::max_exponent - 1);
    if (!value.is_number() || !(std::fabs(value.get<double>()) < overflow))
      throw std::invalid_argument("expected a number in the field's range");
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) throw std::invalid_argument("expected an array");
    for (const Value& element : value) RequireFits<typename T::value_type>(element);
  }
}

}  // namespace Detail

// Reads one member if present; a missing member (or JSON null) leaves the field as it is.
// A member of the wrong type throws, which ReadInto reports as a failed read.
template <typename T>
void Read(const Value& object, std::string_view name, T& field) {
  if (!object.is_object()) throw std::invalid_argument("a record must be a JSON object");
  auto found = object.find(name);
  if (found == object.end() || found->is_null()) return;
  Detail::RequireFits<T>(*found);
  found->get_to(field);
}

// Fills a constructed record from JSON text. False (and, unless the text is empty, a log line)
// when the text does not parse or does not fit; the record may then hold a partial read.
template <typename T>
bool ReadInto(std::string_view text, T& record) {
  auto value = Parse(text);
  if (!value) return false;
  try {
    from_json(*value, record);
    return true;
  } catch (const std::exception& e) {
    Log::Error("JSON: the text does not fit the record: {}", e.what());
    return false;
  }
}

// The record as compact JSON text; nullopt (and a log line) on failure.
template <typename T>
std::optional<std::string> ToText(const T& record) {
  try {
    Value value;
    to_json(value, record);
    return Dump(value);
  } catch (const std::exception& e) {
    Log::Error("JSON: cannot write the record: {}", e.what());
    return std::nullopt;
  }
}

}  // namespace Tovrin::Platform::Json
