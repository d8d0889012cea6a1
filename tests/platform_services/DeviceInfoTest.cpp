#include "platform/services/DeviceInfo.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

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
    DeviceInfo device(DeviceProfile::Phone(), folder / "data" / "device-id");
    first = device.UniqueIdentifier();
  }
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(DeviceInfo(DeviceProfile::Tablet(), folder / "data" / "device-id").UniqueIdentifier(), first);
  EXPECT_NE(DeviceInfo(DeviceProfile::Phone(), folder / "other-id").UniqueIdentifier(), first);

  std::ofstream(folder / "data" / "device-id") << "damaged";
  const std::string replaced = DeviceInfo(DeviceProfile::Phone(), folder / "data" / "device-id").UniqueIdentifier();
  EXPECT_EQ(replaced.size(), 32u);
  EXPECT_EQ(DeviceInfo(DeviceProfile::Phone(), folder / "data" / "device-id").UniqueIdentifier(), replaced);
}

TEST(DeviceInfo, KeepsTheDeviceSettingsTheGameChanges) {
  Testing::TempFolder folder;
  DeviceInfo device(DeviceProfile::Phone(), folder / "id");
  device.SetOpenUrlsWithSystem(false);
  EXPECT_TRUE(device.OpenUrl("mailto:support@example.com?subject=Hello"));
  EXPECT_EQ(device.LastOpenedUrl(), "mailto:support@example.com?subject=Hello");

  device.SetSleepTimeout(DeviceInfo::kNeverSleep);
  EXPECT_EQ(device.SleepTimeout(), -1);
  device.SetSleepTimeout(DeviceInfo::kSystemSetting);
  EXPECT_EQ(device.SleepTimeout(), -2);

  device.SetTargetFrameRate(30);
  EXPECT_EQ(device.TargetFrameRate(), 30);
  device.SetTargetFrameRate(60);

  EXPECT_FALSE(device.IsScreenKeyboardVisible());
  device.SetScreenKeyboardVisible(true);
  EXPECT_TRUE(device.IsScreenKeyboardVisible());
}

}  // namespace
}  // namespace Tovrin::Platform
