/*
 * Turns the settings in g_locations and the environment into folders, and asset names or URLs into
 * bytes, text and pictures. Asset lookups start from SharedAssets(), which hands out the
 * configured source or opens a default one. A resource goes from its stem to an entry name, then
 * to bytes, then to text or a PixelBuffer, and a miss travels down that chain as nullopt.
 * StreamingAssetsUrl() and AssetEntryOfUrl() are the two halves of one round trip and have to
 * change together. Configure() belongs before other threads ask for folders, because assetsLock
 * does not cover the data folder.
 */
#include "platform/services/Files.h"

#include "platform/engine/Log.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Pictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

#ifndef QJ_DEFAULT_ASSETS_DIR
#define QJ_DEFAULT_ASSETS_DIR "assets"
#endif

namespace Tovrin::Platform {
namespace {

namespace fs = std::filesystem;

// The files service's configuration, set once at start-up. The assets are opened on first use
// when nothing was configured; workers read them through their own reference.
struct Locations {
  std::optional<fs::path> dataDir;
  // Kept beside the source because a source may have no location of its own; AssetsPath() then
  // reports this one.
  std::optional<fs::path> assetsLocation;
  // Null until Configure() or the first SharedAssets() call, and never null after that.
  std::shared_ptr<const AssetSource> assets;
  std::mutex assetsLock;
};
Locations g_locations;

// An unset, empty or relative variable counts as absent, so callers chain their default with
// value_or.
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
    // Example: "$HOME/Pictures" loses its quotes, and substr(5) leaves "/Pictures".
    // relative_path() drops the leading slash, since joining an absolute path to Home() would
    // replace Home() instead of extending it. A value in neither accepted form is passed over and
    // the search goes on; a missing file ends the loop at once.
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) return Home() / fs::path(value.substr(5)).relative_path();
    if (fs::path(value).is_absolute()) return value;
  }
  return Home() / "Pictures";
}

// Returns the folder even when it could not be created: the failure is logged here and shows again
// when the caller uses the path. A folder that already exists is no error.
fs::path Ensure(fs::path folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Log::Error("files: cannot create the folder '{}': {}", folder.string(), ec.message());
  return folder;
}

}  // namespace

bool Files::Configure(std::optional<fs::path> dataDir, fs::path assets) {
  g_locations.dataDir = std::move(dataDir);
  // Opened before the lock is taken, so threads asking for assets do not wait for the disk.
  auto source = AssetSource::Open(assets);
  const bool opened = source != nullptr;
  std::error_code ec;
  // A folder that does not exist yet is still read as one (and is empty until it appears).
  if (!opened) source = fs::exists(assets, ec) ? AssetSource::Empty() : AssetSource::OpenFolder(assets);
  std::lock_guard guard(g_locations.assetsLock);
  g_locations.assetsLocation = std::move(assets);
  // Readers that hold the previous source keep it alive through their own reference.
  g_locations.assets = std::move(source);
  return opened;
}

fs::path Files::DefaultAssetsLocation() {
  // Unlike the XDG variables, a relative value is accepted here.
  if (const char* chosen = std::getenv("QUIRRA_ASSETS"); chosen && *chosen) return chosen;
  return QJ_DEFAULT_ASSETS_DIR;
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

// The lock is held while opening, so two threads arriving first cannot both open the source. A
// failed open is stored as the empty source and therefore not tried again on later calls.
std::shared_ptr<const AssetSource> Files::SharedAssets() {
  std::lock_guard guard(g_locations.assetsLock);
  if (!g_locations.assets) {
    g_locations.assetsLocation = DefaultAssetsLocation();
    g_locations.assets = AssetSource::Open(*g_locations.assetsLocation);
    if (!g_locations.assets) g_locations.assets = AssetSource::Empty();
  }
  return g_locations.assets;
}

// The temporary pointer dies on return; the reference stays valid through the copy in g_locations,
// until Configure() replaces it. Code that keeps the source for longer, such as a worker, takes
// SharedAssets() instead.
const AssetSource& Files::Assets() { return *SharedAssets(); }

fs::path Files::AssetsPath() {
  // Has to come before the guard: SharedAssets() locks the same mutex, which is not recursive.
  auto assets = SharedAssets();
  std::lock_guard guard(g_locations.assetsLock);
  return assets->Location().empty() ? g_locations.assetsLocation.value_or(fs::path{}) : assets->Location();
}

namespace {

// The install folder is wherever the game was put: a '#' or '?' in its name would end the path
// and a '%' would start an escape, so these are escaped here (the rest on the way out).
std::string EscapeInstallPath(const std::string& path) {
  std::string text;
  for (char c : path) {
    // Example: a folder named "a%20b" becomes "a%2520b", which decodes back to "a%20b". Left alone
    // it would pass for an escape and decode to "a b", a different folder.
    if (c == '%') text += "%25";
    else if (c == '#') text += "%23";
    else if (c == '?') text += "%3F";
    else text += c;
  }
  return text;
}

constexpr std::string_view kStreamingAssets = "StreamingAssets";

}  // namespace

std::string Files::StreamingAssetsUrl() {
  auto assets = SharedAssets();
  if (assets->IsArchive())
    return "jar:file://" + EscapeInstallPath(assets->Location().string()) + "!/" + std::string(AssetSource::kArchiveRoot) +
           std::string(kStreamingAssets);
  std::string text = EscapeInstallPath((assets->Location() / kStreamingAssets).string());
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return "file://" + text;
}

// Undoes StreamingAssetsUrl() for a single entry. The kind of URL must match the kind of source: a
// jar URL is refused while a folder is in use, and a file URL while an archive is.
std::optional<std::string> Files::AssetEntryOfUrl(std::string_view url) {
  auto assets = SharedAssets();
  if (assets->Location().empty()) return std::nullopt;
  std::string entry;
  if (IsJarFileUrl(url)) {
    if (!assets->IsArchive()) return std::nullopt;
    // The scheme test ignores case, so the prefix is cut by length and not compared again.
    std::string_view rest = url.substr(std::string_view("jar:file://").size());
    const size_t bang = rest.find("!/");
    if (bang == std::string_view::npos) return std::nullopt;
    // Only this run's own archive: a URL naming another file is not built-in content.
    if (fs::path(DecodePercentEscapes(rest.substr(0, bang))).lexically_normal() != assets->Location())
      return std::nullopt;
    std::string inside = DecodePercentEscapes(rest.substr(bang + 2));
    if (inside.rfind(AssetSource::kArchiveRoot, 0) != 0) return std::nullopt;
    entry = inside.substr(AssetSource::kArchiveRoot.size());
  } else if (IsFileUrl(url)) {
    if (assets->IsArchive()) return std::nullopt;
    const std::string path = DecodePercentEscapes(url.substr(std::string_view("file://").size()));
    // The added slash keeps a sibling from matching: with assets in "/opt/game/assets", the path
    // "/opt/game/assets2/x" is refused, while "/opt/game/assets/StreamingAssets/a%20b.png" yields
    // "StreamingAssets/a b.png".
    const std::string folder = assets->Location().string() + "/";
    if (path.rfind(folder, 0) != 0) return std::nullopt;
    entry = path.substr(folder.size());
  } else {
    return std::nullopt;
  }
  // Checked after decoding, because escapes can hide characters that the raw URL does not show.
  if (!IsAssetEntryName(entry)) return std::nullopt;
  return entry;
}

// A malformed name is logged as an error, a well-formed one without an entry just as a warning.
// The loaders below rely on this logging and stay silent about a miss.
std::optional<std::string> Files::FindResource(std::string_view name) {
  auto assets = SharedAssets();
  if (!IsAssetEntryName(name)) {
    Log::Error("resources: '{}' is not a resource name", name);
    return std::nullopt;
  }
  auto entry = assets->FindByStem(name);
  if (!entry) Log::Warning("resources: no resource '{}' in '{}'", name, assets->Location().string());
  return entry;
}

std::optional<std::vector<uint8_t>> Files::LoadResourceBytes(std::string_view name) {
  auto entry = FindResource(name);
  return entry ? Assets().Read(*entry) : std::nullopt;
}

std::optional<std::string> Files::LoadResourceText(std::string_view name) {
  auto bytes = LoadResourceBytes(name);
  if (!bytes) return std::nullopt;
  // An empty resource gives an empty string, which differs from nullopt for a missing one.
  std::string text(bytes->begin(), bytes->end());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a UTF-8 byte-order mark is not content
  return text;
}

std::optional<PixelBuffer> Files::LoadResourcePicture(std::string_view name) {
  auto bytes = LoadResourceBytes(name);
  if (!bytes) return std::nullopt;
  auto picture = Pictures::Decode(*bytes);
  if (!picture) Log::Warning("resources: '{}' is not a picture", name);
  return picture;
}

std::optional<std::vector<uint8_t>> Files::ReadAsset(std::string_view entry) { return Assets().Read(entry); }

std::optional<std::vector<uint8_t>> Files::ReadBytes(const fs::path& file, uintmax_t limit) {
  // Not blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Log::Warning("files: cannot read '{}': {}", file.string(), std::generic_category().message(errno));
    return std::nullopt;
  }
  // Closes the descriptor on each of the returns below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file examined is the one that gets read
  // even if the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Log::Warning("files: cannot read '{}': not a regular file", file.string());
    return std::nullopt;
  }
  const auto size = static_cast<uintmax_t>(info.st_size);
  // Comes before the allocation below, so an oversized file costs no memory.
  if (size > limit) {
    Log::Warning("files: cannot read '{}': {} bytes, more than the {} allowed", file.string(), size, limit);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t filled = 0;
  // One read may deliver less than asked, so the loop continues from `filled`; a call interrupted
  // by a signal is repeated. Bytes appended after fstat are not read.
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
  // If 1000 bytes were announced and 600 arrived, the result is 600 bytes long, without a tail of
  // zeros.
  bytes.resize(filled);
  return bytes;
}

bool Files::WriteBytes(const fs::path& file, std::span<const uint8_t> bytes) {
  std::error_code ec;
  // The result is not checked: if the folder is missing, opening the temporary file fails and is
  // reported below.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path temporary = file;
  // Appends to the file name, so "save.json" becomes "save.json.partial" in the same folder.
  // Staying in one file system is what lets the rename replace the target in a single step.
  temporary += ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered bytes may reach the disk only now and a full disk
    // would show here.
    out.close();
    if (!out) {
      Log::Error("files: cannot write '{}'", file.string());
      fs::remove(temporary, ec);
      return false;
    }
  }
  // Until this succeeds an existing target keeps its old content; both failure paths remove just
  // the temporary file.
  fs::rename(temporary, file, ec);
  if (ec) {
    Log::Error("files: cannot replace '{}': {}", file.string(), ec.message());
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace Tovrin::Platform
