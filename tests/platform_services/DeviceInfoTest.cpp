#include "platform/services/DeviceInfo.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <vector>

namespace Tovrin::Platform {
namespace {

TEST(DeviceInfo, ReportsTheProfileScreenAndItsSafeArea) {
  Testing::TempFolder folder;
  DeviceInfo phone(DeviceProfile::Phone(), folder / "id");
  EXPECT_EQ(phone.ScreenWidth(), 1080);
  EXPECT_EQ(phone.ScreenHeight(), 2400);
  EXPECT_FLOAT_EQ(phone.Dpi(), 400.0f);
  EXPECT_EQ(phone.SafeArea(), (ScreenRect{0, 0, 1080, 2400})) << "no notch: the whole screen";

  auto notched = DeviceProfile::Parse("1080x2400@400,safe=100,50");
  ASSERT_TRUE(notched);
  DeviceInfo device(*notched, folder / "id");
  EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 50, 1080, 2250}));

  EXPECT_EQ(device.AppName(), "Quirra Jigsaw");
  EXPECT_FALSE(device.AppVersion().empty());
  EXPECT_EQ(device.PlatformName(), "Linux");
}

TEST(DeviceInfo, TheUniqueIdentifierIsMadeOnceAndKept) {
  Testing::TempFolder folder;
  std::string first;
  {
    // No file yet is every first start, not a fault: nothing to warn about.
    Testing::LogCapture log;
    DeviceInfo device(DeviceProfile::Phone(), folder / "data" / "device-id");
    first = device.UniqueIdentifier();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
  }
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(DeviceInfo(DeviceProfile::Tablet(), folder / "data" / "device-id").UniqueIdentifier(), first);
  EXPECT_NE(DeviceInfo(DeviceProfile::Phone(), folder / "other-id").UniqueIdentifier(), first);

  std::ofstream(folder / "data" / "device-id") << "damaged";
  Testing::LogCapture log;
  const std::string replaced = DeviceInfo(DeviceProfile::Phone(), folder / "data" / "device-id").UniqueIdentifier();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("is damaged"), std::string::npos) << log.lines[0].text;
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_EQ(DeviceInfo(DeviceProfile::Phone(), folder / "data" / "device-id").UniqueIdentifier(), replaced);
}

TEST(DeviceInfo, KeepsTheDeviceSettingsTheGameChanges) {
  Testing::TempFolder folder;
  DeviceInfo device(DeviceProfile::Phone(), folder / "id");
  device.SetOpenUrlsWithSystem(false);
  EXPECT_TRUE(device.OpenUrl("mailto:support@example.com?subject=Hello"));
  EXPECT_EQ(device.LastOpenedUrl(), "mailto:support@example.com?subject=Hello");

  EXPECT_EQ(device.SleepTimeout(), ScreenSleep::System) << "the system's own setting until the game asks";
  device.SetSleepTimeout(ScreenSleep::Never);
  EXPECT_EQ(device.SleepTimeout(), ScreenSleep::Never);
  device.SetSleepTimeout(ScreenSleep::System);
  EXPECT_EQ(device.SleepTimeout(), ScreenSleep::System);

  device.SetTargetFrameRate(30);
  EXPECT_EQ(device.TargetFrameRate(), 30);
  device.SetTargetFrameRate(60);

  // Read from the platform each time: what SDL says, whoever changed it.
  EXPECT_FALSE(device.IsScreenKeyboardVisible()) << "down until a field asks for it";
  device.SetScreenKeyboardVisible(true);
  EXPECT_TRUE(device.IsScreenKeyboardVisible());
  SDL_StopTextInput();  // the system took it away
  EXPECT_FALSE(device.IsScreenKeyboardVisible());
}

TEST(DeviceInfo, FourInsetsFromTheProfileOrReportedLaterWithANotificationOfEachChange) {
  Testing::TempFolder folder;
  auto profile = DeviceProfile::Parse("1080x2400@400,safe=120,30,90,20");
  ASSERT_TRUE(profile);
  DeviceInfo device(*profile, folder / "id");
  EXPECT_TRUE(device.AreInsetsKnown()) << "the desktop knows its profile at once";
  EXPECT_EQ(device.Insets(), (SafeInsets{120, 30, 90, 20}));
  // x from the left inset, y from the bottom one; what the four leave.
  EXPECT_EQ(device.SafeArea(), (ScreenRect{20, 90, 1080 - 20 - 30, 2400 - 120 - 90}));

  // As on a phone: unknown after start, then reported, then changed by a rotation.
  device.ForgetInsets();
  EXPECT_FALSE(device.AreInsetsKnown());
  EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 0, 1080, 2400}));
  std::vector<SafeInsets> heard;
  const auto listener = device.AddInsetsListener([&](const SafeInsets& insets) { heard.push_back(insets); });
  device.SetInsets({0, 0, 0, 0});  // known now, even though nothing is covered
  device.SetInsets({0, 0, 0, 0});  // no change: not announced again
  device.SetInsets({80, 0, 40, 0});
  device.SetInsets({5000, -3, 40, 0});  // a binding's nonsense stays within the screen
  EXPECT_TRUE(device.AreInsetsKnown());
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[1], (SafeInsets{80, 0, 40, 0}));
  EXPECT_EQ(heard[2], (SafeInsets{2399, 0, 0, 0}));
  device.RemoveInsetsListener(listener);
  device.SetInsets({1, 2, 3, 4});
  EXPECT_EQ(heard.size(), 3u);
}

TEST(DeviceProfile, ReadsTheDeviceOptionAndRefusesWhatNoScreenIs) {
  struct Good {
    const char* text;
    int width, height;
    float dpi;
    SafeInsets insets;
  } good[] = {
      {"phone", 1080, 2400, 400, {}},
      {"tablet,safe=40,60", 1536, 2048, 264, {40, 0, 60, 0}},
      {"1080x2400@400,safe=120,30,90,20", 1080, 2400, 400, {120, 30, 90, 20}},
      {"64x64@50", 64, 64, 50, {}},
      {"8192x8192@1200", 8192, 8192, 1200, {}},
  };
  for (const Good& g : good) {
    SCOPED_TRACE(g.text);
    std::string error;
    auto p = DeviceProfile::Parse(g.text, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width, g.width);
    EXPECT_EQ(p->height, g.height);
    EXPECT_FLOAT_EQ(p->dpi, g.dpi);
    EXPECT_EQ((SafeInsets{p->safeTop, p->safeRight, p->safeBottom, p->safeLeft}), g.insets);
  }
  struct Bad {
    const char* text;
    const char* because;
  } bad[] = {
      {"30000x30000@400", "8192 pixels a side"}, {"8193x100@400", "8192 pixels a side"},
      {"63x800@400", "64 to 8192"},              {"99999999999x800@400", "bad size"},
      {"1080x2400@nan", "50 to 1200 dpi"},       {"1080x2400@inf", "50 to 1200 dpi"},
      {"1080x2400@-inf", "50 to 1200 dpi"},      {"1080x2400@0", "50 to 1200 dpi"},
      {"1080x2400@1e9", "50 to 1200 dpi"},       {"1080x2400@", "bad size"},
      {"phone,safe=1,2,3", "safe=T,R,B,L"},      {"phone,safe=1,2,3,4,5", "safe=T,R,B,L"},
      {"phone,safe=-1,2", "0 or more"},          {"phone,safe=1200,1200", "leave no screen"},
      {"phone,safe=0,600,0,480", "leave no screen"}, {"phone,dpi=3", "unknown option"},
      {"watch", "expected phone"},
  };
  for (const Bad& b : bad) {
    std::string error;
    EXPECT_FALSE(DeviceProfile::Parse(b.text, &error)) << b.text;
    EXPECT_NE(error.find(b.because), std::string::npos) << b.text << ": " << error;
  }
}

}  // namespace
}  // namespace Tovrin::Platform
