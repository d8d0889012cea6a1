/*
 * Reads the settings table into a map on first use and answers lookups from it. Find and the named
 * getters go through Configs, which triggers the read. Find returns copies, which outlive a Reset;
 * the reference from Configs does not.
 */
#include "content/config/ConfigManager.h"

#include "content/BuiltInContent.h"
#include "content/ODSReader.h"
#include "content/TableCells.h"
#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {

constexpr std::string_view kTable = "Configs";
using Settings = std::map<std::string, std::string, std::less<>>;

// m_configs: the settings map once read.
std::optional<Settings>& Kept() {
  static std::optional<Settings> configs;
  return configs;
}

Settings Read() {
  Settings settings;
  const auto text = BuiltInContent::LoadText(kTable);
  if (!text) return settings;
  const auto rows = ODSReader::Read(*text);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    std::string key = TableCells::Trim(row[0]);
    if (row.size() < 2 || key.empty()) {
      TableCells::LogSkippedRow(kTable, i + 1, row, "needs a key and a value");
      continue;
    }
    // emplace leaves an existing entry alone and reports false. The key is copied in, so it can
    // still be logged.
    if (!settings.emplace(key, TableCells::Trim(row[1])).second)
      Tovrin::Log::Warning("content: {} line {}: '{}' is set again; the first value stays", kTable, i + 1, key);
  }
  return settings;
}

}  // namespace

const Settings& ConfigManager::Configs() {
  // A missing table leaves an empty map that counts as read, so it is not looked for again until
  // Reset.
  if (!Kept()) Kept() = Read();
  return *Kept();
}

std::optional<std::string> ConfigManager::Find(std::string_view key) {
  const auto& configs = Configs();
  const auto found = configs.find(key);
  // A key whose value cell is blank is found and gives an empty string, not nothing.
  if (found == configs.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> ConfigManager::SupportEmail() { return Find("supportEmail"); }
std::optional<std::string> ConfigManager::GooglePlayStoreURL() { return Find("googlePlayStoreUrl"); }
std::optional<std::string> ConfigManager::AppleStoreURL() { return Find("appleStoreUrl"); }

void ConfigManager::Reset() { Kept().reset(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
