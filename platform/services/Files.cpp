#include "platform/services/Files.h"

#include "platform/engine/Log.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/Pictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#ifndef QJ_DEFAULT_ASSETS_DIR
#define QJ_DEFAULT_ASSETS_DIR "assets"
#endif

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

// The files service's configuration, set once at start-up.
struct Locations {
  std::optional<fs::path> dataDir;
  fs::path assetsDir = QJ_DEFAULT_ASSETS_DIR;
};
Locations g_locations;

std::optional<fs::path> EnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  fs::path path(value);
  if (!path.is_absolute()) return std::nullopt;  // XDG: relative values are to be ignored
  return path;
}

fs::path Home() {
  if (auto home = EnvironmentPath("HOME")) return *home;
  Log::Warning("files: HOME is not set; using the temporary folder");
  return fs::temp_directory_path();
}

// XDG_PICTURES_DIR from user-dirs.dirs ("$HOME/Pictures" style), else ~/Pictures.
fs::path XdgPictures() {
  const fs::path config = EnvironmentPath("XDG_CONFIG_HOME").value_or(Home() / ".config");
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(kKey, 0) != 0) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) return Home() / fs::path(value.substr(5)).relative_path();
    if (fs::path(value).is_absolute()) return value;
  }
  return Home() / "Pictures";
}

fs::path Ensure(fs::path folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Log::Error("files: cannot create the folder '{}': {}", folder.string(), ec.message());
  return folder;
}

// Resource names are relative paths inside the assets folder, never above it.
bool IsInsideName(const fs::path& name) {
  if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
  for (const auto& part : name)
    if (part == "..") return false;
  return true;
}

}  // namespace

void Files::Configure(std::optional<fs::path> dataDir, fs::path assetsDir) {
  g_locations.dataDir = std::move(dataDir);
  g_locations.assetsDir = std::move(assetsDir);
}

fs::path Files::PersistentDataPath() {
  if (g_locations.dataDir) return Ensure(*g_locations.dataDir / "data");
  return Ensure(EnvironmentPath("XDG_DATA_HOME").value_or(Home() / ".local/share") / App().name);
}

fs::path Files::TemporaryCachePath() {
  if (g_locations.dataDir) return Ensure(*g_locations.dataDir / "cache");
  return Ensure(EnvironmentPath("XDG_CACHE_HOME").value_or(Home() / ".cache") / App().name);
}

fs::path Files::PicturesPath() {
  if (g_locations.dataDir) return Ensure(*g_locations.dataDir / "Pictures");
  return Ensure(XdgPictures());
}

fs::path Files::AssetsPath() { return g_locations.assetsDir; }

std::string Files::StreamingAssetsUrl() {
  std::error_code ec;
  fs::path absolute = fs::absolute(g_locations.assetsDir / "StreamingAssets", ec).lexically_normal();
  std::string text;
  for (char c : absolute.string()) {
    // The folder is wherever the game was installed: a '#' or '?' in its name would end the
    // path and a '%' would start an escape, so these are escaped here (the rest on the way out).
    if (c == '%') text += "%25";
    else if (c == '#') text += "%23";
    else if (c == '?') text += "%3F";
    else text += c;
  }
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return "file://" + text;
}

std::optional<fs::path> Files::FindResource(std::string_view name) {
  const fs::path relative(name);
  if (!IsInsideName(relative)) {
    Log::Error("resources: '{}' is not a resource name", name);
    return std::nullopt;
  }
  const fs::path folder = (g_locations.assetsDir / relative).parent_path();
  const fs::path wanted = relative.filename();
  std::error_code ec;
  std::optional<fs::path> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().stem() != wanted) continue;
    if (!best || it->path().filename() < best->filename()) best = it->path();  // the same file on every run
  }
  if (!best) Log::Warning("resources: no resource '{}' under '{}'", name, g_locations.assetsDir.string());
  return best;
}

std::optional<std::vector<uint8_t>> Files::LoadResourceBytes(std::string_view name) {
  auto file = FindResource(name);
  return file ? ReadBytes(*file) : std::nullopt;
}

std::optional<std::string> Files::LoadResourceText(std::string_view name) {
  auto bytes = LoadResourceBytes(name);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a UTF-8 byte-order mark is not content
  return text;
}

std::optional<PixelBuffer> Files::LoadResourcePicture(std::string_view name) {
  auto file = FindResource(name);
  return file ? Pictures::LoadFile(*file) : std::nullopt;
}

std::optional<std::vector<uint8_t>> Files::ReadBytes(const fs::path& file, uintmax_t limit) {
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Log::Warning("files: cannot read '{}': {}", file.string(), std::generic_category().message(errno));
    return std::nullopt;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Log::Warning("files: cannot read '{}': not a regular file", file.string());
    return std::nullopt;
  }
  const auto size = static_cast<uintmax_t>(info.st_size);
  if (size > limit) {
    Log::Warning("files: cannot read '{}': {} bytes, more than the {} allowed", file.string(), size, limit);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Log::Warning("files: reading '{}' failed: {}", file.string(), std::generic_category().message(errno));
      return std::nullopt;
    }
    if (got == 0) break;  // it shrank while being read
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

bool Files::WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path temporary = file;
  temporary += ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      Log::Error("files: cannot write '{}'", file.string());
      fs::remove(temporary, ec);
      return false;
    }
  }
  fs::rename(temporary, file, ec);
  if (ec) {
    Log::Error("files: cannot replace '{}': {}", file.string(), ec.message());
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace Tovrin::Platform
