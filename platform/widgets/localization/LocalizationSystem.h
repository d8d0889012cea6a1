#pragma once
// The localisation service the game's texts come from.
//  - Tables are read from the assets by name, from the folder "Localization".
//  - Languages: Localization/Languages.tsv lists them in the order the game offers them
//    (code, native name, thousands separator, decimal separator, minimum grouping digits).
//  - Tables: Localization/<table name>.tsv, a "Key" column and one column per language code.
//    A text missing in the selected language falls back to English, then to the key.
//  - The selected language is kept in the key-value store. Until the player picks one, the
//    system language is used when the game offers it, else English; a stored language that
//    is no longer offered selects English.
//  - Knowing the selected language is a request that completes (at once on desktop); callers
//    wait for it. A new selection is announced once the language is loaded: in the next
//    frame while an engine runs.
#include "platform/widgets/Signal.h"
#include "platform/widgets/localization/Locale.h"
#include "platform/widgets/localization/StringFormat.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin::Platform {

class AssetSource;
class KeyValueStore;

class LocalizationSystem {
 public:
  static constexpr std::string_view kSelectedLocaleKey = "tovrin.localization.selected-locale";
  static constexpr std::string_view kFallbackCode = "en";

  struct Options {
    // Empty: the tables of the run's assets ("Localization"). Else a folder of tables of its
    // own (tests), read through a folder binding all the same.
    std::filesystem::path tablesFolder;
    KeyValueStore* store = nullptr;  // where the choice is kept; none: not remembered
    std::string systemLanguage;      // "vi_VN.UTF-8", "en-GB", ... (empty: none)
  };

  explicit LocalizationSystem(Options options);
  ~LocalizationSystem();
  LocalizationSystem(const LocalizationSystem&) = delete;
  LocalizationSystem& operator=(const LocalizationSystem&) = delete;

  // The process-wide service. Without an installed one, a service over the assets' tables,
  // the installed key-value store and the desktop's language is made on first use.
  static LocalizationSystem& Instance();
  static void Install(std::unique_ptr<LocalizationSystem> system);
  static void Reset();
  // The installed service, without making one.
  static LocalizationSystem* InstalledOrNull();
  std::weak_ptr<void> LifeToken() const { return life_; }
  // The desktop's language from the environment (LC_ALL, LC_MESSAGES, LANG).
  static std::string DesktopLanguage();

  const std::vector<Locale>& AvailableLocales() const { return locales_; }
  const Locale* FindLocale(std::string_view code) const;

  // Calls `known` with the selected language once it is known (at once when it already is).
  void WhenSelectedLocaleKnown(std::function<void(const Locale*)> known);
  bool IsSelectedLocaleKnown() const { return known_; }
  const Locale* SelectedLocale() const;
  // Selects and remembers a language; unknown codes are ignored with a log line.
  void SetSelectedLocale(std::string_view code);
  void SetSelectedLocale(const Locale& locale) { SetSelectedLocale(locale.code); }

  // Raised with the new language once it is loaded.
  Engine::Signal<const Locale&> selectedLocaleChanged;

  // The entry's text in the selected language, formatted with the arguments.
  std::string GetLocalizedString(std::string_view table, std::string_view key,
                                 const FormatArguments& arguments = {});
  bool HasEntry(std::string_view table, std::string_view key);
  std::string FormatNumber(long long value) const;
  std::string FormatNumber(double value, int decimals) const;

 private:
  struct Table {
    std::map<std::string, std::map<std::string, std::string>, std::less<>> entries;  // key -> code -> text
  };
  void LoadLocales();
  std::string ChooseInitialLocale() const;
  const Table* GetTable(std::string_view name);
  const Locale& FormattingLocale() const;
  void Announce();
  std::optional<std::string> ReadTable(std::string_view name) const;
  std::shared_ptr<const AssetSource> ownTables_;  // when a tables folder was given

  Options options_;
  std::vector<Locale> locales_;
  std::string selected_;
  bool known_ = false;
  std::map<std::string, std::optional<Table>, std::less<>> tables_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Tovrin::Platform
