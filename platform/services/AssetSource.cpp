/*
 * Implements the lookup by name that the asset bindings share, plus the folder binding and the
 * empty one. A binding fills the sorted index and the stem map through SetIndex; Contains and
 * FindByStem search them under lock_ and, when a valid name is missing, call Rescan once and
 * search again. Read asks Contains first, so it passes on to ReadEntry only well-formed names
 * found in the index. Rescan has to be called with lock_ free, because SetIndex takes it.
 */
#include "platform/services/AssetSource.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Tovrin::Platform {

std::shared_ptr<const AssetSource> OpenAssetArchive(const std::filesystem::path& file);  // AssetArchive.cpp

namespace {

namespace fs = std::filesystem;

// Dot files (editor and VCS leftovers) are not content.
bool IsHidden(const fs::path& relative) {
  // Every part counts, so "a/.git/x" is hidden too. The path is relative to the root, so a dot
  // folder above the root does not matter.
  for (const auto& part : relative)
    if (!part.empty() && part.native().front() == '.') return true;
  return false;
}

// The assets folder: what it holds now, walked once when opened.
class AssetFolder final : public AssetSource {
 public:
  explicit AssetFolder(fs::path folder) : AssetSource(std::move(folder), false) { Rescan(); }

 private:
  // Builds the whole list before SetIndex swaps it in, so other threads see the old index or the
  // new one. The answer is true even for an absent folder, since the index was replaced.
  bool Rescan() const override {
    std::vector<std::string> entries;
    std::error_code ec;
    if (!fs::is_directory(Location(), ec)) {  // not there (yet): empty
      SetIndex({});
      return true;
    }
    for (fs::recursive_directory_iterator it(Location(), fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      const fs::path relative = it->path().lexically_relative(Location());
      if (IsHidden(relative)) {
        // Without this the walk would still go down into the hidden folder.
        if (it->is_directory(ec)) it.disable_recursion_pending();
        continue;
      }
      // Folders are passed over as entries, but the iterator still descends into them.
      if (!it->is_regular_file(ec)) continue;
      std::string entry = relative.generic_string();
      if (entry != kIndexName && IsAssetEntryName(entry)) entries.push_back(std::move(entry));
    }
    // What was listed before the error still becomes the index.
    if (ec) Log::Warning("assets: listing '{}' stopped: {}", Location().string(), ec.message());
    SetIndex(std::move(entries));
    return true;
  }

  std::optional<std::vector<uint8_t>> ReadEntry(const std::string& entry) const override {
    const fs::path file = Location() / fs::path(entry);
    std::error_code ec;
    // The index may be older than the folder: a file deleted since the last walk is caught here.
    if (!fs::is_regular_file(file, ec)) {
      Log::Warning("assets: '{}' is gone from '{}'", entry, Location().string());
      return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Log::Warning("assets: cannot read '{}'", file.string());
      return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
      Log::Warning("assets: reading '{}' failed", file.string());
      return std::nullopt;
    }
    return bytes;
  }
};

// Never fills its index and inherits a Rescan that returns false, so Read gives nullopt before it
// gets to ReadEntry.
class NoAssets final : public AssetSource {
 public:
  NoAssets() : AssetSource({}, false) {}

 private:
  std::optional<std::vector<uint8_t>> ReadEntry(const std::string&) const override { return std::nullopt; }
};

}  // namespace

bool IsAssetEntryName(std::string_view entry) {
  if (entry.empty() || entry.front() == '/' || entry.back() == '/' || entry.find('\\') != std::string_view::npos ||
      entry.find('\0') != std::string_view::npos)
    return false;
  // Checks part by part: "a/b" gives "a", then "b", then start is 4, past the size of 3, and the
  // loop ends. "a//b" fails on its empty middle part.
  size_t start = 0;
  while (start <= entry.size()) {
    size_t end = entry.find('/', start);
    if (end == std::string_view::npos) end = entry.size();
    std::string_view part = entry.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

std::shared_ptr<const AssetSource> AssetSource::Open(const fs::path& location) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(location, ec).lexically_normal();
  fs::path clean = absolute;
  if (!clean.has_filename()) clean = clean.parent_path();  // "assets/" names the folder
  if (fs::is_directory(clean, ec)) return std::make_shared<AssetFolder>(clean);
  if (fs::is_regular_file(clean, ec)) return OpenAssetArchive(clean);
  Log::Error("assets: '{}' is neither an assets folder nor a packed archive", location.string());
  return nullptr;
}

// Unlike Open, does not check that the folder exists: the index starts empty and a later miss
// walks again.
std::shared_ptr<const AssetSource> AssetSource::OpenFolder(const fs::path& folder) {
  std::error_code ec;
  fs::path clean = fs::absolute(folder, ec).lexically_normal();
  if (!clean.has_filename()) clean = clean.parent_path();
  return std::make_shared<AssetFolder>(clean);
}

std::shared_ptr<const AssetSource> AssetSource::Empty() { return std::make_shared<NoAssets>(); }

// Sorting and building the map happen outside the lock, which is held only for the two moves. With
// "a/b.jpg" and "a/b.png", the stem "a/b" leads to "a/b.jpg".
void AssetSource::SetIndex(std::vector<std::string> entries) const {
  std::sort(entries.begin(), entries.end());
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  std::map<std::string, std::string, std::less<>> byStem;
  for (const std::string& entry : entries) {
    fs::path path(entry);
    // Sorted entries: the first file of a stem wins, the same one on every run and binding.
    byStem.try_emplace((path.parent_path() / path.stem()).generic_string(), entry);
  }
  std::lock_guard guard(lock_);
  index_ = std::move(entries);
  byStem_ = std::move(byStem);
}

std::vector<std::string> AssetSource::Index() const {
  std::lock_guard guard(lock_);
  return index_;
}

// The caller must hold lock_. The binary search relies on the order SetIndex made.
bool AssetSource::ContainsLocked(std::string_view entry) const {
  return std::binary_search(index_.begin(), index_.end(), entry, std::less<>{});
}

bool AssetSource::Contains(std::string_view entry) const {
  if (!IsAssetEntryName(entry)) return false;
  {
    std::lock_guard guard(lock_);
    if (ContainsLocked(entry)) return true;
  }
  // lock_ is released by now: it is not recursive, and SetIndex would deadlock on it. In a folder,
  // each miss costs a full walk.
  if (!Rescan()) return false;
  std::lock_guard guard(lock_);
  return ContainsLocked(entry);
}

std::optional<std::string> AssetSource::FindByStem(std::string_view name) const {
  if (!IsAssetEntryName(name)) return std::nullopt;
  // The second pass runs only if Rescan may have changed the index.
  for (int pass = 0; pass < 2; ++pass) {
    {
      std::lock_guard guard(lock_);
      if (auto it = byStem_.find(name); it != byStem_.end()) return it->second;
    }
    if (pass == 0 && !Rescan()) break;
  }
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> AssetSource::Read(std::string_view entry) const {
  if (!Contains(entry)) {
    Log::Warning("assets: no entry '{}' in '{}'", entry, location_.string());
    return std::nullopt;
  }
  return ReadEntry(std::string(entry));
}

// Each path ends in a newline, the last one too; no entries give an empty text.
std::string AssetSource::IndexText(std::vector<std::string> entries) {
  std::sort(entries.begin(), entries.end());
  std::string text;
  for (const auto& entry : entries) {
    text += entry;
    text += '\n';
  }
  return text;
}

}  // namespace Tovrin::Platform
