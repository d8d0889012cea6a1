/*
 * Reads values back by key and exact type: a missing key gives an empty result silently, while a
 * key holding another type also logs a warning.
 */
#include "shell/navigation/TransferDictionary.h"

#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

// The map's transparent comparator lets a string_view be looked up without building a string. The
// result points into values_.
const std::any* TransferDictionary::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::optional<int32_t> TransferDictionary::GetInt(std::string_view key) const {
  const std::any* slot = Find(key);
  if (!slot) return std::nullopt;
  // Given a pointer, any_cast returns null on a type mismatch instead of throwing.
  if (auto* value = std::any_cast<int32_t>(slot)) return *value;
  ReportWrongKind(key, "an integer");
  return std::nullopt;
}

std::optional<std::string> TransferDictionary::GetString(std::string_view key) const {
  const std::any* slot = Find(key);
  if (!slot) return std::nullopt;
  if (auto* value = std::any_cast<std::string>(slot)) return *value;
  ReportWrongKind(key, "a string");
  return std::nullopt;
}

void TransferDictionary::ReportWrongKind(std::string_view key, std::string_view wanted) {
  // A sender and its receiver disagree about a key: a programming error, read as absent.
  Tovrin::Log::Warning("[TransferDictionary] \"{}\" is not {}; read as absent", key, wanted);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
