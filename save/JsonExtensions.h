#pragma once
// Text <-> record, never throwing: failures are logged and come back as nullopt.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/services/Json.h"
#include "save/SaveJson.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class JsonExtensions {
 public:
  // Empty text is simply nothing there (no log); text that is not JSON of T, or nests deeper
  // than any record, is logged once, naming `what`.
  template <typename T>
  static std::optional<T> TryParseJson(std::string_view text, std::string_view what = "a saved record") {
    if (text.empty()) return std::nullopt;
    try {
      const SaveJson json = Tovrin::Platform::Json::ParseBounded<SaveJson>(text);
      T record = JsonCodec<T>::New();
      JsonCodec<T>::Read(json, record);
      return record;
    } catch (const SaveJson::parse_error& error) {
      // The position only: the parser's message quotes the text, a decrypted saved record.
      Tovrin::Log::Warning("JSON: cannot read {}: not JSON (error {} at byte {} of {}); it reads as absent", what,
                           error.id, error.byte, text.size());
      return std::nullopt;
    } catch (const std::exception& error) {
      Tovrin::Log::Warning("JSON: cannot read {}: {}; it reads as absent", what, error.what());
      return std::nullopt;
    }
  }

  template <typename T>
  static std::optional<std::string> TryToJson(const T& value) {
    try {
      return ToCompactText(JsonCodec<T>::Write(value));
    } catch (const std::exception& error) {
      Tovrin::Log::Warning("JSON: cannot write a saved record: {}", error.what());
      return std::nullopt;
    }
  }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
