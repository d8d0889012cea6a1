#pragma once
// One record under one logical key in the key-value store. The store key is the key hash of
// the logical key; the value is Base64 of the AES encryption of the record's UTF-8 JSON.
// Each failure is logged once, naming the logical key.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "save/JsonExtensions.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class SaveOI {
 public:
  // The longest stored value (Base64 text) read or written. The largest record the game
  // writes, a 40 x 40 board of lone pieces, stays under 300 KB; anything longer is not one of
  // ours and reads as absent before it is decoded or decrypted.
  static constexpr std::size_t kMaxStoredValue = std::size_t{4} << 20;

  // Nothing when absent or unreadable (unreadable is logged); never throws.
  template <typename TSave>
  static std::optional<TSave> Load(std::string_view key) {
    const auto text = LoadText(key);
    if (!text) return std::nullopt;
    return JsonExtensions::TryParseJson<TSave>(*text, Described(key));
  }

  // Stores and flushes the whole store. If the record cannot be written, encrypted or named,
  // the stored value is left as it was. False on any failure (logged).
  template <typename TSave>
  static bool Save(std::string_view key, const TSave& objectToSave) {
    const auto json = JsonExtensions::TryToJson(objectToSave);
    return json && SaveText(key, *json);
  }

  // Staged only: the deletion reaches the disk with the next flush.
  static void Remove(std::string_view key);

  // The key hash; nullopt when no hash is available.
  static std::optional<std::string> StoreKey(std::string_view key);

 private:
  static std::string Described(std::string_view key);  // "the value of \"key\""
  static std::optional<std::string> LoadText(std::string_view key);
  static bool SaveText(std::string_view key, std::string_view json);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
