#pragma once
// A realtime JSON-tree database: one tree of JSON values, addressed by paths of child keys
// joined by '/'. What the game does with it: read a subtree once, read the children of a
// node ordered by one of their own children and limited to the last N of that order, and
// write raw JSON at a path (replacing what was there; null deletes).
//
// Every operation runs in the background and is answered exactly once, on the main thread,
// from Step() (never inside the call), unless the database is destroyed first.
//
// Bindings: embedded (a tree kept in SQLite on the device, the default) and networked (the
// REST protocol of hosted JSON-tree databases over the HTTP client; its answers come from
// the HTTP client's Step()).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

struct DatabaseAnswer {
  bool ok = false;
  std::string error;  // why it failed, for the log (never holds credentials)
  std::string json;   // a read's subtree as compact JSON text; "null" when nothing is there
};
using DatabaseCallback = std::function<void(const DatabaseAnswer&)>;

// A read: the node at `path`, or, with orderByChild set, its children ordered by that child
// (missing first, then false, true, numbers, strings, objects; ties by key) of which the last
// `limitToLast` are answered (0: all), as one object of key -> subtree.
struct DatabaseRead {
  std::string path;
  std::string orderByChild;
  int limitToLast = 0;
};

// Where the game's database is: no base URL means the embedded binding.
struct RealtimeDatabaseSettings {
  std::string baseUrl;  // "https://<name>.firebaseio.com" or the like; empty: embedded
  std::string token;    // access token sent with every request; a secret, never logged
  double timeoutSeconds = 15;

  // The command line's --database-url and --database-token-file, else the environment's
  // QUIRRA_DATABASE_URL and QUIRRA_DATABASE_TOKEN (or QUIRRA_DATABASE_TOKEN_FILE). The token is
  // never taken from the command line itself, where every process of the machine can read it.
  static RealtimeDatabaseSettings Resolve(const std::string& urlOption, const std::string& tokenFileOption);
};

class DatabaseReference;

class RealtimeDatabase : public std::enable_shared_from_this<RealtimeDatabase> {
 public:
  // The embedded binding over a SQLite file (created when missing). A file that cannot be
  // opened is left as it is; every operation then fails with a clear error.
  static std::shared_ptr<RealtimeDatabase> OpenEmbedded(const std::filesystem::path& file);
  static std::filesystem::path DefaultEmbeddedFile();  // in the persistent data folder
  // The networked binding; requests go through the installed HTTP client (Services::Http).
  static std::shared_ptr<RealtimeDatabase> CreateRest(RealtimeDatabaseSettings settings);
  // The binding the settings name: networked with a base URL, else embedded at the default file.
  static std::shared_ptr<RealtimeDatabase> FromSettings(const RealtimeDatabaseSettings& settings);

  virtual ~RealtimeDatabase() = default;

  virtual void Read(DatabaseRead read, DatabaseCallback done) = 0;
  virtual void SetRawJson(std::string path, std::string json, DatabaseCallback done) = 0;
  // Delivers what finished; called once per frame on the main thread.
  virtual void Step() = 0;
  virtual size_t PendingCount() const = 0;
  // "embedded" or "networked", for the log.
  virtual std::string_view BindingName() const = 0;

  DatabaseReference RootReference();
};

// A place in the tree. Cheap to copy; keeps its database alive.
class DatabaseReference {
 public:
  DatabaseReference() = default;
  DatabaseReference(std::shared_ptr<RealtimeDatabase> database, std::string path)
      : database_(std::move(database)), path_(std::move(path)) {}

  // One key or several joined by '/'; empty segments are dropped.
  DatabaseReference Child(std::string_view path) const;
  const std::string& Path() const { return path_; }
  bool IsValid() const { return database_ != nullptr; }

  class Query {
   public:
    Query LimitToLast(int count) const;
    void GetValue(DatabaseCallback done) const;

   private:
    friend class DatabaseReference;
    std::shared_ptr<RealtimeDatabase> database_;
    DatabaseRead read_;
  };
  Query OrderByChild(std::string child) const;

  void GetValue(DatabaseCallback done) const;
  void SetRawJsonValue(std::string json, DatabaseCallback done) const;

 private:
  std::shared_ptr<RealtimeDatabase> database_;
  std::string path_;
};

// Paths and keys as both bindings accept them: a key is 1 to 768 bytes of UTF-8 without
// '.', '$', '#', '[', ']', '/' or control characters. "" is the root.
bool IsValidDatabaseKey(std::string_view key);
bool IsValidDatabasePath(std::string_view path);

}  // namespace Tovrin::Platform
