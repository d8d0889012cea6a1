#pragma once
// One record under one logical key in the key-value store. The store key is the key hash of
// the logical key; the value is Base64 of the AES encryption of the record's UTF-8 JSON.
#include <optional>
#include <string>
#include <string_view>

#include "save/JsonExtensions.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class SaveOI {
 public:
  // Nothing when absent or unreadable (unreadable is logged); never throws.
  template <typename TSave>
  static std::optional<TSave> Load(std::string_view key) {
    const auto text = LoadText(key);
    if (!text) return std::nullopt;
    auto record = JsonExtensions::TryParseJson<TSave>(*text);
    if (!record) LogUnreadable(key);
    return record;
  }

  // Stores and flushes the whole store. If the record cannot be written or encrypted, the
  // stored value is left as it was. False on any failure (logged).
  template <typename TSave>
  static bool Save(std::string_view key, const TSave& objectToSave) {
    const auto json = JsonExtensions::TryToJson(objectToSave);
    return json && SaveText(key, *json);
  }

  // Staged only: the deletion reaches the disk with the next flush.
  static void Remove(std::string_view key);

  static std::string StoreKey(std::string_view key);  // the key hash

 private:
  static void LogUnreadable(std::string_view key);
  static std::optional<std::string> LoadText(std::string_view key);
  static bool SaveText(std::string_view key, std::string_view json);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
