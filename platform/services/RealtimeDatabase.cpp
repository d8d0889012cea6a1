// What both database bindings share: references, path rules and the settings.
#include "platform/services/RealtimeDatabase.h"

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Tovrin::Platform {
namespace {

// Well-formed UTF-8 without overlong forms or surrogates.
bool IsUtf8(std::string_view text) {
  // The smallest code point that needs 0, 1, 2 or 3 continuation bytes; a smaller result means an
  // overlong form, such as C0 80 for zero.
  static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) return false;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 continuation bytes. C3
    // A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t code = extra == 0 ? c : c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

std::string Getenv(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool IsValidDatabaseKey(std::string_view key) {
  // The limit counts bytes, not characters, so a key of three-byte characters holds at most 256 of
  // them.
  if (key.empty() || key.size() > 768 || !IsUtf8(key)) return false;
  for (char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || std::string_view(".$#[]/").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// Each segment must be a valid key, and an empty one is not: "/a", "a/" and "a//b" are refused,
// though Child would drop those empty segments.
bool IsValidDatabasePath(std::string_view path) {
  if (path.empty()) return true;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    if (!IsValidDatabaseKey(path.substr(start, slash == std::string_view::npos ? slash : slash - start))) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// shared_from_this needs the database to be owned by a shared_ptr already; otherwise it throws.
DatabaseReference RealtimeDatabase::RootReference() { return DatabaseReference(shared_from_this(), ""); }

std::filesystem::path RealtimeDatabase::DefaultEmbeddedFile() {
  return Files::PersistentDataPath() / "realtime-database.sqlite";
}

std::shared_ptr<RealtimeDatabase> RealtimeDatabase::FromSettings(const RealtimeDatabaseSettings& settings) {
  if (settings.baseUrl.empty()) return OpenEmbedded(DefaultEmbeddedFile());
  return CreateRest(settings);
}

RealtimeDatabaseSettings RealtimeDatabaseSettings::Resolve(const std::string& urlOption,
                                                           const std::string& tokenFileOption) {
  RealtimeDatabaseSettings settings;
  settings.baseUrl = urlOption.empty() ? Getenv("QUIRRA_DATABASE_URL") : urlOption;
  const std::string tokenFile = tokenFileOption.empty() ? Getenv("QUIRRA_DATABASE_TOKEN_FILE") : tokenFileOption;
  // A token file named by option outranks the environment's token, while a token in the
  // environment outranks a file named there.
  settings.token = tokenFileOption.empty() ? Getenv("QUIRRA_DATABASE_TOKEN") : "";
  if (settings.token.empty() && !tokenFile.empty()) {
    std::ifstream in(tokenFile);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) Log::Error("database: the token file '{}' cannot be read", tokenFile);
    settings.token = text.str();
    // Text files usually end in a newline, which would otherwise become part of the token.
    while (!settings.token.empty() && std::isspace(static_cast<unsigned char>(settings.token.back())))
      settings.token.pop_back();
  }
  return settings;
}

// Only joins and does not validate. From "x", the path "a//b/" gives "x/a/b": the empty segments
// add nothing, and an empty path returns the same place.
DatabaseReference DatabaseReference::Child(std::string_view path) const {
  std::string joined = path_;
  size_t start = 0;
  // `<=` lets the last segment end at path.size(); `start` then becomes one more than that and
  // ends the loop.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) {
      if (!joined.empty()) joined += '/';
      joined += path.substr(start, slash - start);
    }
    start = slash + 1;
  }
  return DatabaseReference(database_, std::move(joined));
}

DatabaseReference::Query DatabaseReference::OrderByChild(std::string child) const {
  Query query;
  query.database_ = database_;
  query.read_.path = path_;
  query.read_.orderByChild = std::move(child);
  return query;
}

DatabaseReference::Query DatabaseReference::Query::LimitToLast(int count) const {
  // Works on a copy, so the query it is called on keeps its own limit and can be reused.
  Query query = *this;
  query.read_.limitToLast = count;
  return query;
}

void DatabaseReference::Query::GetValue(DatabaseCallback done) const {
  // With no database the callback is dropped uncalled; IsValid on the reference tells beforehand.
  if (database_) database_->Read(read_, std::move(done));
}

void DatabaseReference::GetValue(DatabaseCallback done) const {
  // An empty orderByChild asks for the node itself rather than its ordered children.
  if (database_) database_->Read(DatabaseRead{path_, "", 0}, std::move(done));
}

void DatabaseReference::SetRawJsonValue(std::string json, DatabaseCallback done) const {
  if (database_) database_->SetRawJson(path_, std::move(json), std::move(done));
}

}  // namespace Tovrin::Platform
