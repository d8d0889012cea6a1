#include "platform/services/DeviceInfo.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/Files.h"

#include <SDL.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <random>

namespace Tovrin::Platform {
namespace {

bool IsIdentifier(std::string_view text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewIdentifier() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

}  // namespace

DeviceInfo::DeviceInfo(DeviceProfile profile, std::filesystem::path idFile)
    : profile_(std::move(profile)), idFile_(std::move(idFile)) {}

ScreenRect DeviceInfo::SafeArea() const {
  return ScreenRect{0, profile_.safeBottom, profile_.width, profile_.height - profile_.safeTop - profile_.safeBottom};
}

const std::string& DeviceInfo::UniqueIdentifier() {
  if (!uniqueId_.empty()) return uniqueId_;
  if (auto stored = Files::ReadBytes(idFile_)) {
    std::string text(stored->begin(), stored->end());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (IsIdentifier(text)) return uniqueId_ = text;
    Log::Warning("device: the identifier in '{}' is damaged; making a new one", idFile_.string());
  }
  uniqueId_ = NewIdentifier();
  const std::string line = uniqueId_ + "\n";
  if (!Files::WriteBytes(idFile_, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size())))
    Log::Error("device: cannot keep the device identifier in '{}'; it lasts for this run only", idFile_.string());
  return uniqueId_;
}

std::string_view DeviceInfo::AppName() const { return App().name; }
std::string_view DeviceInfo::AppVersion() const { return App().version; }
std::string_view DeviceInfo::PlatformName() const { return SDL_GetPlatform(); }

bool DeviceInfo::OpenUrl(std::string_view url) {
  lastOpenedUrl_ = std::string(url);
  Log::Info("device: open URL {}", lastOpenedUrl_);
  if (!openWithSystem_) return true;
  // SDL hands the URL to the desktop's opener as one argument, never through a shell.
  if (SDL_OpenURL(lastOpenedUrl_.c_str()) != 0) {
    Log::Error("device: cannot open URL {}: {}", lastOpenedUrl_, SDL_GetError());
    return false;
  }
  return true;
}

void DeviceInfo::SetSleepTimeout(int timeout) {
  sleepTimeout_ = timeout;
  // The desktop screen saver stands in for the phone's auto-lock.
  if (timeout == kNeverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void DeviceInfo::SetTargetFrameRate(int fps) { Engine::Time::SetTargetFrameRate(fps); }
int DeviceInfo::TargetFrameRate() const { return Engine::Time::TargetFrameRate(); }

}  // namespace Tovrin::Platform
