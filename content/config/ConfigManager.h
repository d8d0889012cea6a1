#pragma once
// The app's built-in settings: the table "Configs", one setting per row, the key in cell 1 and
// the value in cell 2. Read once on first use and kept. A key given twice keeps its first value
// (with a log line); rows with fewer than two cells are skipped with a log line.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle {

class ConfigManager {
 public:
  static const std::map<std::string, std::string, std::less<>>& Configs();
  // "supportEmail", "googlePlayStoreUrl", "appleStoreUrl"; nothing when the table lacks the key.
  static std::optional<std::string> SupportEmail();
  static std::optional<std::string> GooglePlayStoreURL();
  static std::optional<std::string> AppleStoreURL();
  static std::optional<std::string> Find(std::string_view key);

  static void Reset();  // forgets the table read (tests)
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
