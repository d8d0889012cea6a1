#pragma once
// Device and app information for the simulated device the game draws for (the --device
// profile), and the few device controls the game uses.
#include "platform/engine/DeviceProfile.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Tovrin::Platform {

// A rectangle in screen pixels, origin at the bottom-left.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The parts of the screen a notch, camera, rounded corner, status bar or home indicator cover,
// in device pixels from each edge.
struct SafeInsets {
  int top = 0, right = 0, bottom = 0, left = 0;
  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

// Whether the screen may dim and lock while the game runs: a phone offers no number of
// seconds per app, only keeping the screen on or leaving it to the system.
enum class ScreenSleep { Never, System };

class DeviceInfo {
 public:
  static constexpr ScreenSleep kNeverSleep = ScreenSleep::Never;
  static constexpr ScreenSleep kSystemSetting = ScreenSleep::System;

  // idFile keeps the per-device identifier (made on first use). The desktop knows the
  // profile's insets from the start.
  DeviceInfo(DeviceProfile profile, std::filesystem::path idFile);

  const DeviceProfile& Profile() const { return profile_; }
  int ScreenWidth() const { return profile_.width; }
  int ScreenHeight() const { return profile_.height; }
  float Dpi() const { return profile_.dpi; }
  // The part of the screen clear of all four insets (origin bottom-left).
  ScreenRect SafeArea() const;
  SafeInsets Insets() const { return insets_; }
  // On a phone the insets arrive after start (and change with rotation or a cutout); until
  // then they read as none and this is false.
  bool AreInsetsKnown() const { return insetsKnown_; }
  // What the platform binding reports (on the main thread); listeners hear every change,
  // including the first report.
  void SetInsets(SafeInsets insets);
  void ForgetInsets();  // as right after start on a phone: unknown again
  using ListenerId = int;
  ListenerId AddInsetsListener(std::function<void(const SafeInsets&)> changed);
  void RemoveInsetsListener(ListenerId id);

  // 32 lower-case hexadecimal digits, made once per device and kept in idFile.
  const std::string& UniqueIdentifier();

  std::string_view AppName() const;
  std::string_view AppVersion() const;
  std::string_view PlatformName() const;
  // The operating system as the device describes it ("Linux 6.1.0-18-amd64 x86_64").
  std::string OperatingSystem() const;

  // Opens the URL with the system (browser, mail, store). Tests turn the system part off;
  // the last URL is remembered either way.
  bool OpenUrl(std::string_view url);
  void SetOpenUrlsWithSystem(bool open) { openWithSystem_ = open; }
  const std::string& LastOpenedUrl() const { return lastOpenedUrl_; }

  void SetSleepTimeout(ScreenSleep sleep);
  ScreenSleep SleepTimeout() const { return sleep_; }

  // The frame rate the app loop aims for.
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const;

  // The on-screen keyboard as the platform reports it, read afresh on every call (the system
  // may hide it at any time). The desktop has none: it reports whether text input is on.
  bool IsScreenKeyboardVisible() const;
  // Asks the platform to show or hide it (text input on or off on the desktop; tests use it
  // to stand in for the system hiding the keyboard).
  void SetScreenKeyboardVisible(bool visible);

 private:
  DeviceProfile profile_;
  std::filesystem::path idFile_;
  std::string uniqueId_;
  std::string lastOpenedUrl_;
  bool openWithSystem_ = true;
  ScreenSleep sleep_ = ScreenSleep::System;
  SafeInsets insets_;
  bool insetsKnown_ = false;
  std::map<ListenerId, std::function<void(const SafeInsets&)>> insetsListeners_;
  ListenerId lastListener_ = 0;
};

}  // namespace Tovrin::Platform
