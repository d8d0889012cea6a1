#pragma once
// The persistent key-value store: string values under string keys.
// Sets and deletes are staged in memory; Flush writes them in one transaction.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

class KeyValueStore {
 public:
  // Opens (or creates) the store file. A file SQLite finds damaged (not a database, or corrupt
  // by its quick check) is moved aside (kept, renamed) and a fresh store starts. Any other
  // failure (full disk, permissions, I/O, locked) leaves the file untouched for the next start
  // and gives a store that keeps this run's changes in memory. Each is logged with its cause.
  // Never returns null.
  static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);
  // The app's store: DefaultFile() in the persistent data folder (see Files.h).
  static std::unique_ptr<KeyValueStore> OpenDefault();
  static std::filesystem::path DefaultFile();
  virtual ~KeyValueStore() = default;

  virtual std::optional<std::string> Get(std::string_view key) const = 0;  // staged changes included
  virtual bool Has(std::string_view key) const = 0;
  virtual void Set(std::string_view key, std::string_view value) = 0;
  virtual void Delete(std::string_view key) = 0;
  // Writes every staged change in one transaction. False (and a log line) on failure;
  // the staged changes are then kept for the next flush.
  virtual bool Flush() = 0;
};

}  // namespace Tovrin::Platform
