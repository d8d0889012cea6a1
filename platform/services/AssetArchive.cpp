// The packed assets archive (libzip): one zip holding the assets folder under "assets/", as the
// phone's package holds it, with its index.
#include "platform/engine/Log.h"
#include "platform/services/AssetSource.h"

#include <zip.h>

#include <mutex>

namespace Tovrin::Platform {
namespace {

// An entry larger than this is damage, not content: refuse it rather than allocate it.
constexpr zip_uint64_t kMaxEntryBytes = zip_uint64_t{256} << 20;

struct ZipClose {
  void operator()(zip_t* z) const { zip_discard(z); }  // read-only: nothing to write back
};
struct ZipFileClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipClose>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;

// Reads entries out of one zip. The index is set once, in the constructor, and Rescan stays the
// base's false, so a missing name fails without a second look at the archive. The lock_ here
// guards the zip handle; the base has its own lock for the index.
class AssetArchive final : public AssetSource {
 public:
  AssetArchive(std::filesystem::path file, ZipPtr zip) : AssetSource(std::move(file), true), zip_(std::move(zip)) {
    std::vector<std::string> entries;
    // ReadEntry can run this early because zip_ and lock_ are initialised before the constructor's
    // body.
    if (auto index = ReadEntry(std::string(kIndexName))) {
      std::string_view text(reinterpret_cast<const char*>(index->data()), index->size());
      while (!text.empty()) {
        // On a last line without a newline, end is npos and substr takes all that is left.
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsAssetEntryName(line)) entries.emplace_back(line);
        else if (!line.empty()) Log::Warning("assets: the index of '{}' names '{}', not an entry", Location().string(), line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
      }
    } else {
      Log::Warning("assets: '{}' has no {}; using its table of contents", Location().string(), kIndexName);
      const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
      for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_.get(), static_cast<zip_uint64_t>(i), 0);
        std::string_view entry = name ? name : "";
        // Without an index, "assets/Fonts/a.ttf" becomes "Fonts/a.ttf". Names outside the root are
        // skipped, and folder entries fail the name check below because they end in '/'.
        if (entry.substr(0, kArchiveRoot.size()) != kArchiveRoot) continue;
        entry.remove_prefix(kArchiveRoot.size());
        if (IsAssetEntryName(entry) && entry != kIndexName) entries.emplace_back(entry);
      }
    }
    SetIndex(std::move(entries));
  }

 private:
  std::optional<std::vector<uint8_t>> ReadEntry(const std::string& entry) const override {
    const std::string name = std::string(kArchiveRoot) + entry;
    std::lock_guard guard(lock_);  // one zip handle is not safe for two threads at once
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Both fields are needed: the size fixes the buffer, the position opens the entry.
    if (zip_stat(zip_.get(), name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        !(stat.valid & ZIP_STAT_INDEX)) {
      // The constructor reports a missing index itself, so it is not logged twice.
      if (entry != kIndexName) Log::Warning("assets: '{}' is not in '{}'", entry, Location().string());
      return std::nullopt;
    }
    if (stat.size > kMaxEntryBytes) {
      Log::Error("assets: '{}' in '{}' claims {} bytes; refused", entry, Location().string(), stat.size);
      return std::nullopt;
    }
    ZipFilePtr file(zip_fopen_index(zip_.get(), stat.index, 0));
    if (!file) {
      Log::Error("assets: cannot open '{}' in '{}': {}", entry, Location().string(), zip_strerror(zip_.get()));
      return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
    zip_uint64_t done = 0;
    // zip_fread may return less than asked for. An end or an error leaves done short, which the
    // check after the loop catches.
    while (done < stat.size) {
      const zip_int64_t got = zip_fread(file.get(), bytes.data() + done, stat.size - done);
      if (got <= 0) break;
      done += static_cast<zip_uint64_t>(got);
    }
    // A short or long read, or a checksum mismatch (reported at the end), is damage.
    char past = 0;
    // Once all stat.size bytes are in, one more read must give 0: 1 means the entry is longer than
    // it claims, a negative result a failure such as a wrong checksum.
    if (done != stat.size || zip_fread(file.get(), &past, 1) != 0) {
      Log::Error("assets: '{}' in '{}' is damaged: {}", entry, Location().string(), zip_file_strerror(file.get()));
      return std::nullopt;
    }
    return bytes;
  }

  ZipPtr zip_;
  mutable std::mutex lock_;
};

}  // namespace

// ZIP_CHECKCONS adds libzip's consistency checks at opening, so an archive that fails them gives
// nullptr here rather than failing at some later read.
std::shared_ptr<const AssetSource> OpenAssetArchive(const std::filesystem::path& file) {
  int error = 0;
  ZipPtr zip(zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!zip) {
    // With no handle to ask, the reason has to be built from the bare error code.
    zip_error_t why;
    zip_error_init_with_code(&why, error);
    Log::Error("assets: '{}' is not a packed assets archive: {}", file.string(), zip_error_strerror(&why));
    zip_error_fini(&why);
    return nullptr;
  }
  return std::make_shared<AssetArchive>(file, std::move(zip));
}

}  // namespace Tovrin::Platform
