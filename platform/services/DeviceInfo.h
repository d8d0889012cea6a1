#pragma once
// Device and app information for the simulated device the game draws for (the --device
// profile), and the few device controls the game uses.
#include "platform/engine/DeviceProfile.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

// A rectangle in screen pixels, origin at the bottom-left.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class DeviceInfo {
 public:
  // Screen sleep time-outs.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // idFile keeps the per-device identifier (made on first use).
  DeviceInfo(DeviceProfile profile, std::filesystem::path idFile);

  const DeviceProfile& Profile() const { return profile_; }
  int ScreenWidth() const { return profile_.width; }
  int ScreenHeight() const { return profile_.height; }
  float Dpi() const { return profile_.dpi; }
  // The part of the screen clear of the notch (top) and the home indicator (bottom).
  ScreenRect SafeArea() const;

  // 32 lower-case hexadecimal digits, made once per device and kept in idFile.
  const std::string& UniqueIdentifier();

  std::string_view AppName() const;
  std::string_view AppVersion() const;
  std::string_view PlatformName() const;

  // Opens the URL with the system (browser, mail, store). Tests turn the system part off;
  // the last URL is remembered either way.
  bool OpenUrl(std::string_view url);
  void SetOpenUrlsWithSystem(bool open) { openWithSystem_ = open; }
  const std::string& LastOpenedUrl() const { return lastOpenedUrl_; }

  // kNeverSleep, kSystemSetting, or seconds.
  void SetSleepTimeout(int timeout);
  int SleepTimeout() const { return sleepTimeout_; }

  // The frame rate the app loop aims for.
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const;

  // The desktop has no on-screen keyboard: text input reports when it would show one.
  bool IsScreenKeyboardVisible() const { return keyboardVisible_; }
  void SetScreenKeyboardVisible(bool visible) { keyboardVisible_ = visible; }

 private:
  DeviceProfile profile_;
  std::filesystem::path idFile_;
  std::string uniqueId_;
  std::string lastOpenedUrl_;
  bool openWithSystem_ = true;
  bool keyboardVisible_ = false;
  int sleepTimeout_ = kSystemSetting;
};

}  // namespace Tovrin::Platform
