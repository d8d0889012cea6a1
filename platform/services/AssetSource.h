#pragma once
// Built-in content read by name, never by path: inside a phone's app package there is no file
// path for it. Entries are named by their path relative to the assets root with '/' between
// folders ("Fonts/NotoSans-Bold.ttf", "StreamingAssets/PuzzleImages/flowers/rose.jpg").
//
// Two desktop bindings: the assets folder itself, and its packed archive (a zip laid out like
// the phone's package: every entry under "assets/", with the index "assets/assets.index").
// The index lists every entry, a path a line, sorted; lookups use it on every binding. The
// folder's index is what the folder holds, walked again when a name is missing (files added
// while the game runs are found; an archive, like the phone's package, never changes).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin::Platform {

class AssetSource {
 public:
  // The index's entry name, inside the assets root.
  static constexpr std::string_view kIndexName = "assets.index";
  // The folder every entry of a packed archive lies under, as in the phone's package.
  static constexpr std::string_view kArchiveRoot = "assets/";

  // A folder or a packed archive; nullptr (with a log line) when the location is neither.
  static std::shared_ptr<const AssetSource> Open(const std::filesystem::path& location);
  // A folder binding even before the folder exists (its content is found once it appears).
  static std::shared_ptr<const AssetSource> OpenFolder(const std::filesystem::path& folder);
  // No entries at all: what the game reads when its assets cannot be opened.
  static std::shared_ptr<const AssetSource> Empty();

  virtual ~AssetSource() = default;
  AssetSource(const AssetSource&) = delete;
  AssetSource& operator=(const AssetSource&) = delete;

  // Every entry, sorted; the index itself is not among them.
  std::vector<std::string> Index() const;
  bool Contains(std::string_view entry) const;
  // The entry named by its path without extension ("GameData/DataCategories"): the first entry
  // of the index in that folder whose file name without extension matches.
  std::optional<std::string> FindByStem(std::string_view name) const;
  // The entry's bytes; nullopt (logged) when it is not in the index or cannot be read.
  // Safe to call from any thread.
  std::optional<std::vector<uint8_t>> Read(std::string_view entry) const;

  bool IsArchive() const { return archive_; }
  // The folder or the archive file, absolute.
  const std::filesystem::path& Location() const { return location_; }

  // The index file's text for these entries: a path a line, sorted.
  static std::string IndexText(std::vector<std::string> entries);

 protected:
  AssetSource(std::filesystem::path location, bool archive) : location_(std::move(location)), archive_(archive) {}
  void SetIndex(std::vector<std::string> entries) const;
  virtual std::optional<std::vector<uint8_t>> ReadEntry(const std::string& entry) const = 0;
  // Walks the content again after a miss; true when the index may have changed.
  virtual bool Rescan() const { return false; }

 private:
  bool ContainsLocked(std::string_view entry) const;
  std::filesystem::path location_;
  bool archive_;
  mutable std::mutex lock_;
  mutable std::vector<std::string> index_;
  mutable std::map<std::string, std::string, std::less<>> byStem_;  // path without extension -> entry
};

// Entry names must stay inside the assets: relative, '/'-separated, no "." or ".." parts.
bool IsAssetEntryName(std::string_view entry);

}  // namespace Tovrin::Platform
