/*
 * Loads the language list and picks the starting language in the constructor, then answers text
 * lookups from tables that are parsed on first request and kept. A lookup goes from table to key
 * to language code and runs the pattern formatter only when arguments were given. Changing the
 * language updates the selection, stores it and then raises the change signal, through an engine
 * routine when an engine exists. Lookups and number formatting read the selected code afresh on
 * each call, so they follow a change at once, before the signal is raised.
 */
#include "platform/widgets/localization/LocalizationSystem.h"

#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/services/Files.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/widgets/localization/TextTable.h"

#include <cstdlib>

namespace Tovrin::Platform {
namespace {
std::unique_ptr<LocalizationSystem>& Installed() {
  static std::unique_ptr<LocalizationSystem> system;  // the process-wide localisation service
  return system;
}

// A table name is a file name inside the tables folder, never a path.
bool SafeTableName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name != "." && name != ".." && name.find('\0') == std::string_view::npos;
}

// The service may be replaced or reset before the next frame comes, so the routine holds a weak
// token and tests it before calling back. The callback carries a raw pointer to the service and
// must not run once the token has expired.
Engine::Routine AnnounceNextFrame(std::weak_ptr<int> life, std::function<void()> announce) {
  co_await Engine::NextFrame{};
  if (!life.expired()) announce();
}
}  // namespace

LocalizationSystem::LocalizationSystem(Options options) : options_(std::move(options)) {
  // The order of these steps matters: the language list is read through this source, and a
  // starting language can only be checked against a loaded list.
  if (!options_.tablesFolder.empty()) ownTables_ = AssetSource::OpenFolder(options_.tablesFolder);
  LoadLocales();
  selected_ = ChooseInitialLocale();
  known_ = true;  // desktop: the stored choice is read synchronously
}

LocalizationSystem::~LocalizationSystem() = default;

// The reference stays valid until Install or Reset drops the service; code that keeps it longer
// should hold LifeToken as well.
LocalizationSystem& LocalizationSystem::Instance() {
  auto& system = Installed();
  if (!system) {
    Options o;
    o.store = &Services::KeyValue();
    o.systemLanguage = DesktopLanguage();
    system = std::make_unique<LocalizationSystem>(std::move(o));
  }
  return *system;
}

void LocalizationSystem::Install(std::unique_ptr<LocalizationSystem> system) { Installed() = std::move(system); }
void LocalizationSystem::Reset() { Installed().reset(); }
LocalizationSystem* LocalizationSystem::InstalledOrNull() { return Installed().get(); }

std::string LocalizationSystem::DesktopLanguage() {
  // The first variable that is set and not empty wins, so LC_ALL=vi_VN.UTF-8 hides
  // LANG=en_US.UTF-8.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return {};
}

std::optional<std::string> LocalizationSystem::ReadTable(std::string_view name) const {
  // A folder given in the options holds the tables directly, while the run's assets keep them
  // under the Localization prefix.
  auto bytes = ownTables_ ? ownTables_->Read(std::string(name) + ".tsv")
                          : Files::Assets().Read("Localization/" + std::string(name) + ".tsv");
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void LocalizationSystem::LoadLocales() {
  auto text = ReadTable("Languages");
  if (!text) {
    Log::Error("localization: no language list (Languages.tsv)");
    return;
  }
  auto rows = ParseTabSeparated(*text);
  for (size_t i = 1; i < rows.size(); ++i) {  // row 0 names the columns
    auto& row = rows[i];
    if (row.empty() || row[0].empty()) continue;
    Locale l;
    l.code = row[0];
    // A row without a native name shows its code instead, and empty separator cells keep the
    // defaults of Locale.
    l.nativeName = row.size() > 1 && !row[1].empty() ? row[1] : row[0];
    if (row.size() > 2 && !row[2].empty()) l.groupSeparator = row[2];
    if (row.size() > 3 && !row[3].empty()) l.decimalSeparator = row[3];
    if (row.size() > 4 && row[4] == "2") l.minimumGroupingDigits = 2;
    // The first row for a code wins, which keeps codes unique in the list.
    if (FindLocale(l.code)) {
      Log::Warning("localization: language {} listed twice", l.code);
      continue;
    }
    locales_.push_back(std::move(l));
  }
}

const Locale* LocalizationSystem::FindLocale(std::string_view code) const {
  for (auto& l : locales_)
    if (l.code == code) return &l;
  return nullptr;
}

std::string LocalizationSystem::ChooseInitialLocale() const {
  if (locales_.empty()) return {};
  if (options_.store)
    if (auto stored = options_.store->Get(kSelectedLocaleKey)) {
      if (FindLocale(*stored)) return *stored;
      // The player chose a language the game no longer offers.
      Log::Warning("localization: the stored language \"{}\" is not offered; using English", *stored);
      // If English is not in the list either, the choice goes on to the system language below.
      if (FindLocale(kFallbackCode)) return std::string(kFallbackCode);
    }
  // "vi_VN.UTF-8" -> "vi_VN" -> "vi"; "en-GB" likewise.
  std::string system = options_.systemLanguage.substr(0, options_.systemLanguage.find_first_of(".@"));
  for (char& c : system)
    if (c == '_') c = '-';
  // "C" and "POSIX" name the locale without a language, so they count as no preference.
  if (!system.empty() && system != "C" && system != "POSIX") {
    // The full code is tried before the bare language: "pt_BR.UTF-8" has become "pt-BR" here and
    // selects that entry if listed, else "pt".
    if (FindLocale(system)) return system;
    std::string language = system.substr(0, system.find('-'));
    if (FindLocale(language)) return language;
  }
  if (FindLocale(kFallbackCode)) return std::string(kFallbackCode);
  return locales_.front().code;
}

void LocalizationSystem::WhenSelectedLocaleKnown(std::function<void(const Locale*)> known) {
  // The selection is settled in the constructor, so the callback runs before this returns. It
  // receives null when no language could be loaded.
  if (known) known(SelectedLocale());
}

const Locale* LocalizationSystem::SelectedLocale() const { return FindLocale(selected_); }

void LocalizationSystem::SetSelectedLocale(std::string_view code) {
  const Locale* locale = FindLocale(code);
  if (!locale) {
    Log::Warning("localization: no language \"{}\"", code);
    return;
  }
  // Choosing the current language again neither writes to the store nor raises the signal.
  if (selected_ == code) return;
  selected_ = locale->code;
  if (options_.store) {
    options_.store->Set(kSelectedLocaleKey, selected_);
    // A failed write is only logged; the new language still applies to this run.
    if (!options_.store->Flush()) Log::Error("localization: the chosen language could not be stored");
  }
  auto* engine = Engine::EngineCore::CurrentOrNull();
  if (!engine) {
    Announce();
    return;
  }
  // Announce reads the selection when it runs, so two changes within one frame raise the signal
  // twice, both times with the later language.
  engine->GlobalRoutines().Start(AnnounceNextFrame(life_, [this] { Announce(); }));
}

void LocalizationSystem::Announce() {
  if (const Locale* locale = SelectedLocale()) {
    // Listeners get a reference to this copy, not one into the locale list.
    Locale copy = *locale;
    selectedLocaleChanged.Invoke(copy);
  }
}

const LocalizationSystem::Table* LocalizationSystem::GetTable(std::string_view name) {
  if (auto it = tables_.find(name); it != tables_.end()) return it->second ? &*it->second : nullptr;
  // The slot is made before the checks, so a refused name or a missing table stays cached as
  // empty: its error is logged once and later calls return null at once. Map elements do not move
  // on insertion, so table pointers handed out earlier survive the loading of others.
  auto& slot = tables_[std::string(name)];
  if (!SafeTableName(name)) {
    Log::Error("localization: \"{}\" is not a table name", name);
    return nullptr;
  }
  auto text = ReadTable(name);
  if (!text) {
    Log::Error("localization: no table \"{}\"", name);
    return nullptr;
  }
  auto rows = ParseTabSeparated(*text);
  if (rows.empty() || rows[0].size() < 2) {
    Log::Error("localization: table \"{}\" has no language columns", name);
    return nullptr;
  }
  Table table;
  const auto& header = rows[0];
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    if (row.empty() || row[0].empty()) continue;
    // Rows that repeat a key are merged, with a later non-empty cell replacing the earlier one.
    auto& entry = table.entries[row[0]];
    // Cells beyond the header have no language and are dropped. Empty cells are not stored, which
    // is what lets a lookup fall back to English for them.
    for (size_t c = 1; c < row.size() && c < header.size(); ++c)
      if (!row[c].empty()) entry[header[c]] = row[c];
  }
  slot = std::move(table);
  return &*slot;
}

bool LocalizationSystem::HasEntry(std::string_view table, std::string_view key) {
  const Table* t = GetTable(table);
  // A key whose row has no text in any language still counts as an entry.
  return t && t->entries.find(key) != t->entries.end();
}

const Locale& LocalizationSystem::FormattingLocale() const {
  // Used when no language is selected, as after a failed load of the language list, so numbers can
  // still be written.
  static const Locale english{"en", "English", ",", "."};
  const Locale* l = SelectedLocale();
  return l ? *l : english;
}

std::string LocalizationSystem::GetLocalizedString(std::string_view table, std::string_view key,
                                                   const FormatArguments& arguments) {
  const Table* t = GetTable(table);
  const std::string* pattern = nullptr;
  if (t) {
    if (auto it = t->entries.find(key); it != t->entries.end()) {
      auto& texts = it->second;
      if (auto s = texts.find(selected_); s != texts.end()) pattern = &s->second;
      else if (auto e = texts.find(std::string(kFallbackCode)); e != texts.end()) pattern = &e->second;
    }
  }
  if (!pattern) {
    // GetTable has already logged a missing table, so only a missing key or text is reported here.
    if (t) Log::Warning("localization: no text for \"{}\" in table \"{}\"", key, table);
    return std::string(key);
  }
  return arguments.Empty() ? *pattern : FormatPattern(*pattern, arguments, FormattingLocale());
}

std::string LocalizationSystem::FormatNumber(long long value) const { return Platform::FormatNumber(value, FormattingLocale()); }

std::string LocalizationSystem::FormatNumber(double value, int decimals) const {
  return Platform::FormatNumber(value, decimals, FormattingLocale());
}

}  // namespace Tovrin::Platform
