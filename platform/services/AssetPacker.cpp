// The packed assets archive's writer (libzip): every entry under "assets/", as the phone's package
// lays them out, and the index "assets/assets.index".
#include "platform/services/AssetPacker.h"

#include "platform/services/AssetSource.h"

#include <zip.h>

#include <ctime>
#include <memory>

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

// Pictures and sounds are compressed already: stored as they are, read without inflating.
bool StoredAsIs(const std::string& entry) {
  const std::string extension = fs::path(entry).extension().string();
  for (const char* packed : {".jpg", ".jpeg", ".png", ".ogg", ".mp3", ".zip"})
    if (extension == packed) return true;
  return false;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

bool PackAssets(const fs::path& folder, const fs::path& archive, std::string* error) {
  auto assets = AssetSource::Open(folder);
  if (!assets || assets->IsArchive()) return Fail(error, folder.string() + " is not an assets folder");
  const std::string index = AssetSource::IndexText(assets->Index());

  const fs::path partial = archive.string() + ".partial";
  std::error_code ec;
  fs::remove(partial, ec);
  int code = 0;
  zip_t* zip = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!zip) return Fail(error, "cannot create " + partial.string());
  constexpr time_t kFixedTime = 1577836800;  // 2020-01-01: the same archive for the same assets
  auto add = [&](const std::string& entry, zip_source_t* source) {
    const std::string name = std::string(AssetSource::kArchiveRoot) + entry;
    const zip_int64_t at = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (at < 0) {
      if (source) zip_source_free(source);
      return false;
    }
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(at), StoredAsIs(entry) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(zip, static_cast<zip_uint64_t>(at), kFixedTime, 0);
    return true;
  };
  for (const std::string& entry : assets->Index()) {
    const fs::path file = assets->Location() / entry;
    if (!add(entry, zip_source_file(zip, file.c_str(), 0, -1))) {
      std::string why = zip_strerror(zip);
      zip_discard(zip);
      return Fail(error, "cannot add " + file.string() + ": " + why);
    }
  }
  // libzip reads the sources when the archive is closed: the index text lives until then.
  if (!add(std::string(AssetSource::kIndexName), zip_source_buffer(zip, index.data(), index.size(), 0)) ||
      zip_close(zip) != 0) {
    std::string why = zip_strerror(zip);
    zip_discard(zip);
    fs::remove(partial, ec);
    return Fail(error, "cannot write " + archive.string() + ": " + why);
  }
  fs::rename(partial, archive, ec);
  if (ec) return Fail(error, "cannot replace " + archive.string() + ": " + ec.message());
  return true;
}

}  // namespace Tovrin::Platform
