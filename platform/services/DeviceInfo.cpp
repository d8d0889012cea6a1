/*
 * Answers questions about the screen, the app and the system from the device profile, and passes
 * the few device controls on to SDL and the engine's time. The insets are the state most methods
 * here share: the constructor takes them from the profile, SetInsets and ForgetInsets change them,
 * and SafeArea subtracts whatever is current. Listeners hear of a change from SetInsets alone. The
 * identifier is made on demand: the first UniqueIdentifier call reads or creates it, and later
 * calls return the copy in memory.
 */
#include "platform/services/DeviceInfo.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/Files.h"

#include <SDL.h>
#include <openssl/rand.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>

namespace Tovrin::Platform {
namespace {

bool IsIdentifier(std::string_view text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewIdentifier() {
  std::array<unsigned char, 16> bytes{};
  // Sixteen random bytes give the 32 digits that IsIdentifier demands. The standard library's
  // random device steps in only when OpenSSL reports failure.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (unsigned char b : bytes) {
    // High half first: the byte 0xA7 becomes "a7".
    id += kHex[b >> 4];
    id += kHex[b & 15];
  }
  return id;
}

}  // namespace

DeviceInfo::DeviceInfo(DeviceProfile profile, std::filesystem::path idFile)
    : profile_(std::move(profile)), idFile_(std::move(idFile)) {
  insets_ = SafeInsets{profile_.safeTop, profile_.safeRight, profile_.safeBottom, profile_.safeLeft};
  insetsKnown_ = true;
  // SDL turns text input on at start on the desktop; the keyboard is down until a field asks.
  SDL_StopTextInput();
}

// With the origin at the bottom, the bottom inset is the y offset and the top one only shortens
// the height: 2532 high with insets 141 and 102 gives y 102 and height 2289.
ScreenRect DeviceInfo::SafeArea() const {
  return ScreenRect{insets_.left, insets_.bottom, profile_.width - insets_.left - insets_.right,
                    profile_.height - insets_.top - insets_.bottom};
}

void DeviceInfo::SetInsets(SafeInsets insets) {
  // Insets that leave no screen are a binding's fault: keep within the screen.
  insets.top = std::clamp(insets.top, 0, profile_.height - 1);
  // Top is clamped first and bottom gets what is left, so at least one row remains: height 100
  // with top 80 and bottom 50 cuts bottom to 19.
  insets.bottom = std::clamp(insets.bottom, 0, profile_.height - 1 - insets.top);
  insets.left = std::clamp(insets.left, 0, profile_.width - 1);
  insets.right = std::clamp(insets.right, 0, profile_.width - 1 - insets.left);
  // While the insets are unknown, a report counts as a change even if its numbers equal the stored
  // ones.
  const bool changed = !insetsKnown_ || insets != insets_;
  insets_ = insets;
  insetsKnown_ = true;
  if (!changed) return;
  auto listeners = insetsListeners_;  // a listener may add or remove listeners
  for (auto& [id, listener] : listeners)
    if (insetsListeners_.contains(id)) listener(insets_);
}

// Listeners are not told; they hear again at the next SetInsets.
void DeviceInfo::ForgetInsets() {
  insets_ = SafeInsets{};
  insetsKnown_ = false;
}

DeviceInfo::ListenerId DeviceInfo::AddInsetsListener(std::function<void(const SafeInsets&)> changed) {
  // Numbers start at 1 and are not reused. The new listener is not called with the current insets,
  // so a caller that needs them reads Insets itself.
  insetsListeners_[++lastListener_] = std::move(changed);
  return lastListener_;
}

void DeviceInfo::RemoveInsetsListener(ListenerId id) { insetsListeners_.erase(id); }

bool DeviceInfo::IsScreenKeyboardVisible() const {
  // SDL can only ask about a window, so without one in focus the answer falls back to the text
  // input state.
  if (SDL_HasScreenKeyboardSupport() == SDL_TRUE)
    if (SDL_Window* window = SDL_GetKeyboardFocus()) return SDL_IsScreenKeyboardShown(window) == SDL_TRUE;
  return SDL_IsTextInputActive() == SDL_TRUE;
}

void DeviceInfo::SetScreenKeyboardVisible(bool visible) {
  if (visible) SDL_StartTextInput();
  else SDL_StopTextInput();
}

const std::string& DeviceInfo::UniqueIdentifier() {
  if (!uniqueId_.empty()) return uniqueId_;
  // No file yet is every first start: only a file that is there but cannot be read is worth a word.
  std::error_code unknown;
  // An error while checking also counts as kept, so the read below is still tried.
  const bool kept = std::filesystem::exists(idFile_, unknown) || unknown;
  if (auto stored = kept ? Files::ReadBytes(idFile_) : std::nullopt) {
    std::string text(stored->begin(), stored->end());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (IsIdentifier(text)) return uniqueId_ = text;
    Log::Warning("device: the identifier in '{}' is damaged; making a new one", idFile_.string());
  }
  // Set before the write, so a failed write still leaves one stable identifier for the whole run.
  uniqueId_ = NewIdentifier();
  const std::string line = uniqueId_ + "\n";
  if (!Files::WriteBytes(idFile_, std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size())))
    Log::Error("device: cannot keep the device identifier in '{}'; it lasts for this run only", idFile_.string());
  return uniqueId_;
}

std::string_view DeviceInfo::AppName() const { return App().name; }
std::string_view DeviceInfo::AppVersion() const { return App().version; }
std::string_view DeviceInfo::PlatformName() const { return SDL_GetPlatform(); }

std::string DeviceInfo::OperatingSystem() const {
  utsname name{};
  if (uname(&name) != 0) return std::string(PlatformName());
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

bool DeviceInfo::OpenUrl(std::string_view url) {
  // Remembered before anything can fail; the copy also gives SDL the terminated string that a view
  // does not promise.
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

void DeviceInfo::SetSleepTimeout(ScreenSleep sleep) {
  sleep_ = sleep;
  // The desktop screen saver stands in for the phone's keep-screen-on.
  if (sleep == ScreenSleep::Never) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void DeviceInfo::SetTargetFrameRate(int fps) { Engine::Time::SetTargetFrameRate(fps); }
int DeviceInfo::TargetFrameRate() const { return Engine::Time::TargetFrameRate(); }

}  // namespace Tovrin::Platform
