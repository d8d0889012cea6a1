#pragma once
// The JSON shape of saved records: compact text, members in insertion order, floats kept as
// 32-bit and written in their shortest round-trip form (0.1f is written 0.1).
//
// Each saved type has a JsonCodec<T> with
//   static SaveJson Write(const T&);
//   static void Read(const SaveJson&, T& into); fills `into`; throws JsonReadError on a wrong type
// and, for types read as whole records or list elements,
//   static T New();                             the record as reading starts from it
// Reading is by member name: unknown members are ignored and missing ones keep what `into` holds.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {

using SaveJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// A stored value whose JSON type does not match the field; the whole record reads as absent.
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value that has no JSON form (a NaN or infinite float); nothing is written.
class JsonWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <typename T>
struct JsonCodec;

// Compact text. The serializer's own float output is not always the shortest form, so floats
// are written here. Throws on a string that is not valid UTF-8 and on a NaN or infinite float.
std::string ToCompactText(const SaveJson& json);

// Throws JsonReadError unless `json` is an object.
void RequireObject(const SaveJson& json);

template <typename T>
void WriteMember(SaveJson& object, const char* name, const T& value) {
  object[name] = JsonCodec<T>::Write(value);
}

template <typename T>
void ReadMember(const SaveJson& object, const char* name, T& field) {
  const auto member = object.find(name);
  if (member == object.end()) return;
  try {
    JsonCodec<T>::Read(*member, field);
  } catch (const JsonReadError& error) {
    throw JsonReadError(std::string(name) + ": " + error.what());
  }
}

template <>
struct JsonCodec<std::int32_t> {
  static SaveJson Write(std::int32_t value) { return value; }
  static void Read(const SaveJson& json, std::int32_t& into);
  static std::int32_t New() { return 0; }
};

template <>
struct JsonCodec<bool> {
  static SaveJson Write(bool value) { return value; }
  static void Read(const SaveJson& json, bool& into);
};

template <>
struct JsonCodec<float> {
  static SaveJson Write(float value) { return value; }
  static void Read(const SaveJson& json, float& into);
};

// A text field that may be missing: missing is written as null and null reads as missing.
template <>
struct JsonCodec<std::optional<std::string>> {
  static SaveJson Write(const std::optional<std::string>& value);
  static void Read(const SaveJson& json, std::optional<std::string>& into);
};

// A text that must be present (the elements of a set of identifiers).
template <>
struct JsonCodec<std::string> {
  static SaveJson Write(const std::string& value) { return value; }
  static void Read(const SaveJson& json, std::string& into);
  static std::string New() { return {}; }
};

template <typename T>
struct JsonCodec<std::vector<T>> {
  static SaveJson Write(const std::vector<T>& list) {
    SaveJson array = SaveJson::array();
    for (const T& element : list) array.push_back(JsonCodec<T>::Write(element));
    return array;
  }
  // A list is replaced, never appended to: each element starts from a newly made one.
  static void Read(const SaveJson& json, std::vector<T>& into) {
    if (!json.is_array()) throw JsonReadError("expected an array");
    std::vector<T> list;
    list.reserve(json.size());
    for (const SaveJson& element : json) {
      T value = JsonCodec<T>::New();
      try {
        JsonCodec<T>::Read(element, value);
      } catch (const JsonReadError& error) {
        throw JsonReadError("[" + std::to_string(list.size()) + "] " + error.what());
      }
      list.push_back(std::move(value));
    }
    into = std::move(list);
  }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
