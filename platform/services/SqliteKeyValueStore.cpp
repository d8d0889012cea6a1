// The desktop key-value store: one SQLite file in WAL mode. Committed values are mirrored in
// memory; sets and deletes are staged and written by Flush in a single transaction, so a
// process killed at any moment leaves the file at the last flush (or the one before).
#include "platform/services/KeyValueStore.h"

#include "platform/engine/Log.h"
#include "platform/services/Files.h"

#include <sqlite3.h>

#include <chrono>
#include <map>
#include <system_error>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }  // waits for statements still open
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// What went wrong while opening. Only a file SQLite itself finds damaged is moved aside; every
// other failure (full disk, permissions, I/O, another process holding it) leaves the file as it
// is, to be tried again at the next start.
enum class OpenFailure { None, Damaged, Other };

struct OpenResult {
  Database db;
  std::map<std::string, std::string, std::less<>> values;
  OpenFailure failure = OpenFailure::None;
  std::string reason;
};

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite's message and, when the system said why, the system's reason: "disk I/O error" alone
// does not tell a full disk from a failing one.
std::string Cause(sqlite3* db, int code) {
  std::string cause = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  if (const int errnum = db ? sqlite3_system_errno(db) : 0; errnum != 0) {
    cause += " (";
    cause += std::generic_category().message(errnum);
    cause += ')';
  }
  return cause;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = Cause(db, rc);
    return false;
  }
  return true;
}

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Statement(raw);
}

OpenResult Fail(OpenResult r, int code, std::string reason) {
  r.db.reset();
  r.values.clear();
  r.failure = IsDamage(code) ? OpenFailure::Damaged : OpenFailure::Other;
  r.reason = std::move(reason);
  return r;
}

OpenResult Fail(OpenResult r, int code) {
  std::string reason = Cause(r.db.get(), code);
  return Fail(std::move(r), code, std::move(reason));
}

// Opens the file, checks it is a sound store and reads every committed value.
OpenResult OpenAndRead(const std::string& location) {
  OpenResult r;
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(location.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  r.db.reset(raw);
  if (rc != SQLITE_OK) return Fail(std::move(r), rc);
  sqlite3_extended_result_codes(r.db.get(), 1);
  sqlite3_busy_timeout(r.db.get(), 2000);

  std::string error;
  // quick_check reads every page, so a file damaged anywhere is caught now, not at a later flush.
  {
    Statement check = Prepare(r.db.get(), "PRAGMA quick_check");
    if (!check) return Fail(std::move(r), sqlite3_extended_errcode(r.db.get()));
    const int step = sqlite3_step(check.get());
    if (step != SQLITE_ROW) return Fail(std::move(r), step);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok")
      return Fail(std::move(r), SQLITE_CORRUPT, verdict ? verdict : "integrity check failed");
  }
  // FULL sync makes each flush durable even against a power cut, not only a killed process.
  if (!Exec(r.db.get(), "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error) ||
      !Exec(r.db.get(), "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID",
            error))
    return Fail(std::move(r), sqlite3_extended_errcode(r.db.get()), error);

  Statement read = Prepare(r.db.get(), "SELECT key, value FROM kv");
  if (!read) return Fail(std::move(r), sqlite3_extended_errcode(r.db.get()));
  int step;
  while ((step = sqlite3_step(read.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 1));
    if (!key) continue;
    r.values.emplace(std::string(key, static_cast<size_t>(sqlite3_column_bytes(read.get(), 0))),
                     value ? std::string(value, static_cast<size_t>(sqlite3_column_bytes(read.get(), 1))) : std::string());
  }
  if (step != SQLITE_DONE) return Fail(std::move(r), step);
  return r;
}

std::string Timestamp() {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the damaged file (and its WAL and shared-memory companions, which belong to it and
// must not be replayed into the fresh store) to "<name>.damaged-<time>[-n]".
bool MoveAside(const fs::path& file, fs::path& movedTo) {
  std::error_code ec;
  const std::string stamp = Timestamp();
  fs::path target;
  for (int n = 0; n < 1000; ++n) {
    std::string suffix = ".damaged-";
    suffix += stamp;
    if (n > 0) suffix += '-' + std::to_string(n);
    target = file;
    target += suffix;
    if (!fs::exists(target, ec)) break;
  }
  fs::rename(file, target, ec);
  if (ec) {
    Log::Error("key-value store: cannot move the damaged file '{}' aside: {}", file.string(), ec.message());
    return false;
  }
  for (const char* companion : {"-wal", "-shm"}) {
    fs::path from = file;
    from += companion;
    fs::path to = target;
    to += companion;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
  }
  movedTo = target;
  return true;
}

class SqliteKeyValueStore final : public KeyValueStore {
 public:
  SqliteKeyValueStore(Database db, std::map<std::string, std::string, std::less<>> values)
      : db_(std::move(db)), committed_(std::move(values)) {}

  std::optional<std::string> Get(std::string_view key) const override {
    if (auto staged = staged_.find(key); staged != staged_.end()) return staged->second;
    if (auto found = committed_.find(key); found != committed_.end()) return found->second;
    return std::nullopt;
  }

  bool Has(std::string_view key) const override { return Get(key).has_value(); }

  void Set(std::string_view key, std::string_view value) override { Stage(key, std::string(value)); }

  void Delete(std::string_view key) override { Stage(key, std::nullopt); }

  bool Flush() override {
    if (staged_.empty()) return true;
    std::string error;
    if (!WriteStaged(error)) {
      // SQLite may have rolled back on its own (a full disk does); a second rollback would only
      // fail and replace the cause.
      std::string rollbackError;
      if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK", rollbackError);
      Log::Error("key-value store: flush failed, {} change(s) kept for the next flush: {}", staged_.size(), error);
      return false;
    }
    for (auto& [key, value] : staged_) {
      if (value) committed_.insert_or_assign(key, std::move(*value));
      else committed_.erase(key);
    }
    staged_.clear();
    return true;
  }

 private:
  void Stage(std::string_view key, std::optional<std::string> value) {
    if (auto found = staged_.find(key); found != staged_.end()) found->second = std::move(value);
    else staged_.emplace(std::string(key), std::move(value));
  }

  bool WriteStaged(std::string& error) {
    if (!Exec(db_.get(), "BEGIN IMMEDIATE", error)) return false;
    Statement upsert = Prepare(db_.get(), "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    Statement remove = Prepare(db_.get(), "DELETE FROM kv WHERE key = ?1");
    if (!upsert || !remove) {
      error = Cause(db_.get(), sqlite3_extended_errcode(db_.get()));
      return false;
    }
    for (const auto& [key, value] : staged_) {
      sqlite3_stmt* s = value ? upsert.get() : remove.get();
      sqlite3_reset(s);
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (value) sqlite3_bind_text(s, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
      if (const int rc = sqlite3_step(s); rc != SQLITE_DONE) {
        error = Cause(db_.get(), rc);
        return false;
      }
    }
    upsert.reset();
    remove.reset();
    return Exec(db_.get(), "COMMIT", error);
  }

  Database db_;
  std::map<std::string, std::string, std::less<>> committed_;
  // nullopt marks a staged delete.
  std::map<std::string, std::optional<std::string>, std::less<>> staged_;
};

std::unique_ptr<KeyValueStore> InMemoryFallback() {
  OpenResult r = OpenAndRead(":memory:");
  return std::make_unique<SqliteKeyValueStore>(std::move(r.db), std::move(r.values));
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  OpenResult opened = OpenAndRead(file.string());
  if (opened.failure == OpenFailure::None) {
    // A file we may read but not write (its permissions) still shows the saved game.
    if (sqlite3_db_readonly(opened.db.get(), "main") == 1)
      Log::Error("key-value store: '{}' opened read-only; this run's changes stay in memory", file.string());
    return std::make_unique<SqliteKeyValueStore>(std::move(opened.db), std::move(opened.values));
  }

  if (opened.failure == OpenFailure::Other) {
    Log::Error("key-value store: cannot open '{}': {}; the file is left as it is and tried again at the next start, "
               "this run keeps its changes in memory only",
               file.string(), opened.reason);
    return InMemoryFallback();
  }

  fs::path movedTo;
  if (MoveAside(file, movedTo)) {
    Log::Error("key-value store: '{}' is damaged ({}); kept as '{}', starting a fresh store", file.string(),
               opened.reason, movedTo.string());
    OpenResult fresh = OpenAndRead(file.string());
    if (fresh.failure == OpenFailure::None)
      return std::make_unique<SqliteKeyValueStore>(std::move(fresh.db), std::move(fresh.values));
    Log::Error("key-value store: cannot create a fresh store at '{}': {}", file.string(), fresh.reason);
  }
  Log::Error("key-value store: this run keeps its changes in memory only");
  return InMemoryFallback();
}

std::filesystem::path KeyValueStore::DefaultFile() { return Files::PersistentDataPath() / "keyvalue.sqlite"; }

std::unique_ptr<KeyValueStore> KeyValueStore::OpenDefault() { return Open(DefaultFile()); }

}  // namespace Tovrin::Platform
