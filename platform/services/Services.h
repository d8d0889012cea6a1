#pragma once
// The process-wide platform services, installed once at start-up (or by a test) and
// reached from the game's static services. Install replaces; Reset drops them all.
// (Files and resources, JSON, crypto and pictures need no installing: see Files.h, Json.h,
// Crypto.h and Pictures.h.)
#include "platform/engine/DeviceProfile.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Tovrin::Platform {

class KeyValueStore;
class HttpClient;
class DeviceInfo;
class PicturesFolder;
class RealtimeDatabase;

class Services {
 public:
  static KeyValueStore& KeyValue();  // aborts with a log line if none is installed
  static void InstallKeyValue(std::unique_ptr<KeyValueStore> store);

  // Without an installed client, a libcurl client is made on first use.
  static HttpClient& Http();
  static void InstallHttp(std::unique_ptr<HttpClient> client);

  // Without an installed device, the default phone profile with its identifier kept in the
  // persistent data folder is made on first use.
  static DeviceInfo& Device();
  static void InstallDevice(std::unique_ptr<DeviceInfo> device);

  // Without an installed one, the desktop's: the game's album in Files::PicturesPath().
  // Stepped once a frame by the app loop, as the HTTP client is.
  static PicturesFolder& Pictures();
  static void InstallPictures(std::unique_ptr<PicturesFolder> folder);

  // Without an installed database, the embedded one in the persistent data folder is opened
  // on first use. InstalledDatabase does not make one (the frame hook steps only what exists).
  static RealtimeDatabase& Database();
  static RealtimeDatabase* InstalledDatabase();
  static void InstallDatabase(std::shared_ptr<RealtimeDatabase> database);

  // Start-up wiring of the desktop bindings: the folders (Files::Configure), the SQLite store
  // in the persistent data folder, the libcurl client and the device profile. The assets are a
  // folder or a packed archive; false when they are neither (the rest is installed all the same).
  static bool InstallDesktop(std::optional<std::filesystem::path> dataDir, std::filesystem::path assets,
                             DeviceProfile device);

  static void Reset();
};

}  // namespace Tovrin::Platform
