/*
 * Holds one instance of each service for the whole process in g_installed and hands out references
 * to it. The getters make a default on first use, except the key-value one, which aborts.
 * Installing replaces the earlier instance, so a reference taken before may no longer be valid.
 * Nothing here locks, so installs and first uses must not overlap on different threads.
 */
#include "platform/services/Services.h"

#include "platform/engine/Log.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Files.h"
#include "platform/services/HttpClient.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/PicturesFolder.h"
#include "platform/services/RealtimeDatabase.h"

#include <cstdlib>

namespace Tovrin::Platform {
namespace {

// The one set of installed services for the process.
struct Installed {
  // First: a networked database's requests still pending go before the HTTP client does.
  std::shared_ptr<RealtimeDatabase> database;
  std::unique_ptr<KeyValueStore> keyValue;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<DeviceInfo> device;
  std::unique_ptr<PicturesFolder> pictures;
};
Installed g_installed;

}  // namespace

KeyValueStore& Services::KeyValue() {
  if (!g_installed.keyValue) {
    Log::Error("services: no key-value store is installed");
    std::abort();
  }
  return *g_installed.keyValue;
}

void Services::InstallKeyValue(std::unique_ptr<KeyValueStore> store) { g_installed.keyValue = std::move(store); }

HttpClient& Services::Http() {
  if (!g_installed.http) g_installed.http = HttpClient::CreateCurl();
  return *g_installed.http;
}

void Services::InstallHttp(std::unique_ptr<HttpClient> client) { g_installed.http = std::move(client); }

DeviceInfo& Services::Device() {
  if (!g_installed.device)
    g_installed.device = std::make_unique<DeviceInfo>(DeviceProfile::Phone(), Files::PersistentDataPath() / "device-id");
  return *g_installed.device;
}

void Services::InstallDevice(std::unique_ptr<DeviceInfo> device) { g_installed.device = std::move(device); }

PicturesFolder& Services::Pictures() {
  // The folder is passed as a function, so the path and the app's name are not looked up on this
  // line.
  if (!g_installed.pictures) g_installed.pictures = PicturesFolder::CreateDesktop([] { return Files::PicturesPath() / App().name; });
  return *g_installed.pictures;
}

void Services::InstallPictures(std::unique_ptr<PicturesFolder> folder) { g_installed.pictures = std::move(folder); }

RealtimeDatabase& Services::Database() {
  if (!g_installed.database) g_installed.database = RealtimeDatabase::OpenEmbedded(RealtimeDatabase::DefaultEmbeddedFile());
  return *g_installed.database;
}

// Null until a database has been installed or Database() has opened one.
RealtimeDatabase* Services::InstalledDatabase() { return g_installed.database.get(); }

void Services::InstallDatabase(std::shared_ptr<RealtimeDatabase> database) { g_installed.database = std::move(database); }

bool Services::InstallDesktop(std::optional<std::filesystem::path> dataDir, std::filesystem::path assets,
                              DeviceProfile device) {
  // Must come first: the key-value store and the device identifier below both take their place
  // from the persistent data folder.
  const bool assetsOpened = Files::Configure(std::move(dataDir), std::move(assets));
  InstallKeyValue(KeyValueStore::OpenDefault());
  InstallHttp(HttpClient::CreateCurl());
  InstallDevice(std::make_unique<DeviceInfo>(std::move(device), Files::PersistentDataPath() / "device-id"));
  return assetsOpened;
}

// Assignment goes through the members in declaration order, so the database is let go while the
// HTTP client is still installed. If this was its last owner, its destructor can then cancel
// requests on that client.
void Services::Reset() { g_installed = Installed{}; }

}  // namespace Tovrin::Platform
