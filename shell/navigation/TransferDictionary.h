#pragma once
// Named values one screen hands the next when it opens it: shared records and pictures,
// strings and 32-bit integers. Each value keeps its exact type; reading a key as another
// type than it was stored with reads as absent, never as a reinterpretation.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle {

class TransferDictionary {
 public:
  template <typename T>
  void SetRef(std::string_view key, std::shared_ptr<T> value) {
    values_[std::string(key)] = std::move(value);
  }
  void SetInt(std::string_view key, int32_t value) { values_[std::string(key)] = value; }
  void SetString(std::string_view key, std::string value) { values_[std::string(key)] = std::move(value); }

  // Null when the key is absent or holds another kind of value.
  template <typename T>
  std::shared_ptr<T> GetRef(std::string_view key) const {
    const std::any* slot = Find(key);
    if (!slot) return nullptr;
    if (auto* ref = std::any_cast<std::shared_ptr<T>>(slot)) return *ref;
    ReportWrongKind(key, "a reference of this type");
    return nullptr;
  }
  std::optional<int32_t> GetInt(std::string_view key) const;
  std::optional<std::string> GetString(std::string_view key) const;

  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  size_t Size() const { return values_.size(); }

 private:
  const std::any* Find(std::string_view key) const;
  static void ReportWrongKind(std::string_view key, std::string_view wanted);
  std::map<std::string, std::any, std::less<>> values_;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
