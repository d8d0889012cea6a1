// The settings tab as the showcase builds it: the switches, what they save and apply, and
// the version label.
#include <gtest/gtest.h>

#include "app/SettingsScreen.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Tween.h"
#include "platform/services/DeviceInfo.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/text/Text.h"
#include "shell/audio/AudioButtonListener.h"
#include "shell/audio/GameSounds.h"
#include "shell/fitting/DeviceScreenTypeChecker.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "save/SaveSystem.h"
#include "tests/settings/SettingsFixture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Platform::DeviceInfo;
using Tovrin::Platform::Services;

// Builds the tab on the fixture's engine and store. Flipping a switch goes through SetIsOn, and
// the tests then read the effect in three places: the saved app record, the device or the sound
// player, and the switch's own picture.
class SettingsScreenTest : public SettingsTest {
 protected:
  SettingsScreen Build() {
    Node& page = Root().AddChild("Settings");
    page.StretchToParent();
    SettingsScreen screen = BuildSettingsScreen(page);
    Frames(2);
    return screen;
  }
  // The switch must have a child named Knob; the result is dereferenced without a check.
  static Node& Knob(Toggle& toggle) { return *toggle.node().Find("Knob"); }
  static Color Track(Toggle& toggle) { return toggle.node().GetComponent<Image>()->color; }
  AudioManager& Audio() { return AddGameAudioManager(Root()); }
};

const Color kOff = Color::FromHex("#D5D8DE");
const Color kOn = Color::FromHex("#34C759");

// A tolerance of 0.01 is about two and a half steps of an 8-bit channel, enough for rounding but
// not for a colour still fading. Alpha is not compared.
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 0.01f);
  EXPECT_NEAR(actual.g, expected.g, 0.01f);
  EXPECT_NEAR(actual.b, expected.b, 0.01f);
}

TEST_F(SettingsScreenTest, TheSwitchesShowTheStoredSettingsAndKeepTheChoiceAcrossAStart) {
  // Both values are the opposite of the defaults, so a screen that ignored the stored record would
  // fail.
  SaveSystem::App().IsSoundOn = false;
  SaveSystem::App().IsAutoLock = true;
  ASSERT_TRUE(SaveSystem::SaveApp());
  Restart();
  SettingsScreen screen = Build();
  EXPECT_FALSE(screen.soundSwitch->isOn());
  EXPECT_TRUE(screen.autoLockSwitch->isOn());
  // No switch has been touched since the restart, so building the screen must itself apply the
  // stored auto-lock to the device.
  EXPECT_EQ(Services::Device().SleepTimeout(), DeviceInfo::kSystemSetting);

  screen.soundSwitch->SetIsOn(true);
  screen.autoLockSwitch->SetIsOn(false);
  // There is no SaveApp call this time: flipping the switches has to have saved them. The old
  // screen's pointers end with the engine here, and Build replaces them.
  Restart();
  screen = Build();
  EXPECT_TRUE(screen.soundSwitch->isOn());
  EXPECT_FALSE(screen.autoLockSwitch->isOn());
  EXPECT_EQ(Services::Device().SleepTimeout(), DeviceInfo::kNeverSleep);
}

TEST_F(SettingsScreenTest, SoundOffAndOnAgainSavesTwiceAndLeavesSoundsAudible) {
  if (!AudioClip::LoadResource("Sounds/Click")) GTEST_SKIP() << "no audio device on this machine";
  AudioManager& audio = Audio();
  SettingsScreen screen = Build();
  ASSERT_TRUE(screen.soundSwitch->isOn());
  // Cleared after the build, so only the writes made by the two flips are counted.
  appWrites = 0;

  screen.soundSwitch->SetIsOn(false);
  EXPECT_FALSE(SaveSystem::App().IsSoundOn);
  audio.PlayOneShot(AudioManager::SoundType::Click);
  EXPECT_EQ(audio.oneshotAudioSource->PlayingCount(), 0);

  screen.soundSwitch->SetIsOn(true);
  EXPECT_EQ(appWrites, 2);
  EXPECT_TRUE(SaveSystem::App().IsSoundOn);
  audio.PlayOneShot(AudioManager::SoundType::Click);
  // One and not two: the sound asked for while the switch was off was dropped, not kept for later.
  EXPECT_EQ(audio.oneshotAudioSource->PlayingCount(), 1);
}

TEST_F(SettingsScreenTest, AutoLockOnUsesTheSystemTimeoutAndOffNeverSleeps) {
  Services::Device().SetSleepTimeout(DeviceInfo::kNeverSleep);  // as start-up leaves it
  SettingsScreen screen = Build();
  EXPECT_EQ(Services::Device().SleepTimeout(), DeviceInfo::kNeverSleep);  // off by default
  appWrites = 0;
  screen.autoLockSwitch->SetIsOn(true);
  EXPECT_EQ(Services::Device().SleepTimeout(), DeviceInfo::kSystemSetting);
  EXPECT_TRUE(SaveSystem::App().IsAutoLock);
  screen.autoLockSwitch->SetIsOn(false);
  EXPECT_EQ(Services::Device().SleepTimeout(), DeviceInfo::kNeverSleep);
  // One write per flip, so a flip neither skips its save nor saves twice.
  EXPECT_EQ(appWrites, 2);
}

TEST_F(SettingsScreenTest, ASwitchOnAtStartShowsTheMirroredKnobAtOnceAndAFlipSlides) {
  SettingsScreen screen = Build();  // sound on, auto-lock off
  Toggle& sound = *screen.soundSwitch;
  Toggle& autoLock = *screen.autoLockSwitch;
  EXPECT_FLOAT_EQ(Knob(sound).anchoredPosition().x, 32);  // made at -32: mirrored
  // The knob is already in place with no tween running, so a switch that is on at the start does
  // not slide when the tab opens.
  EXPECT_FALSE(engine->Tweens().IsTweening(&Knob(sound)));
  ExpectColor(Track(sound), kOn);
  EXPECT_FLOAT_EQ(Knob(autoLock).anchoredPosition().x, -32);
  ExpectColor(Track(autoLock), kOff);

  autoLock.SetIsOn(true);
  Frames(9);  // 0.15 s: half-way along the knob's 0.3 s
  EXPECT_GT(Knob(autoLock).anchoredPosition().x, -32);
  EXPECT_LT(Knob(autoLock).anchoredPosition().x, 32);
  // 9 + 24 = 33 frames are 0.55 s, well past the 0.3 s slide.
  Frames(24);
  EXPECT_FLOAT_EQ(Knob(autoLock).anchoredPosition().x, 32);
  ExpectColor(Track(autoLock), kOn);

  // Flipped back before the slide ends, it heads back from where it is.
  autoLock.SetIsOn(false);
  Frames(3);
  autoLock.SetIsOn(true);
  Frames(40);
  // The knob ends on the full 32 although it turned round in mid-slide. A target mirrored from its
  // position at that moment would leave it short of the end.
  EXPECT_FLOAT_EQ(Knob(autoLock).anchoredPosition().x, 32);
}

// The link tiles share the row: (1080 - 2 x 48 - 3 x 24) / 4 = 228 units each, on the phone and the
// tablet alike (both are 1080 units across). Each name keeps 20 units from the tile's sides, so it
// is 188 wide; no word of it is broken, it takes at most two lines, and it sits under the icon and
// inside the tile, which is 240 units tall on the phone and 160 on the tablet.
TEST_F(SettingsScreenTest, TheLinkTileNamesHaveRoomInEveryLanguage) {
  struct Case {
    int width, height;
    float dpi, tileHeight;
  } cases[] = {{540, 1200, 400, 240}, {384, 512, 50, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tileHeight);
    // The checker keeps its answer in static state that Restart does not clear, so the tablet's
    // pass would otherwise go by the phone's screen.
    DeviceScreenTypeChecker::Reset();
    Restart(c.width, c.height, c.dpi);
    // Set after Restart, which drops the save data in memory, and before Build, so that the tile
    // row is made with it.
    SaveSystem::App().Session = 2;  // the "More games" tile shows from the second start on
    Build();
    // The phone has 540 / 1080 = 0.5 pixels to a unit, so a tile of 228 units is 114 pixels wide.
    // The tablet has 384 / 1080, about 0.356, which gives about 81 pixels. World corners are in
    // pixels, while text measures are in units.
    const float pixelsPerUnit = c.width / 1080.0f;
    Node& links = *Root().Find("Settings/Links");
    ASSERT_EQ(links.ChildCount(), 4u);
    for (const auto& locale : Tovrin::Platform::LocalizationSystem::Instance().AvailableLocales()) {
      Tovrin::Platform::LocalizationSystem::Instance().SetSelectedLocale(locale.code);
      Frames(2);
      ASSERT_TRUE(engine->Screenshot());  // the text is laid out when drawn
      for (size_t i = 0; i < links.ChildCount(); ++i) {
        Node& tile = links.Child(i);
        // A hidden tile would leave the others a different share of the row, so all four must be
        // showing before their sizes mean anything.
        ASSERT_TRUE(tile.ActiveInHierarchy()) << tile.Name();
        Node& name = *tile.Find("Name");
        Text& text = *name.GetComponent<Text>();
        const std::string where = locale.code + " " + tile.Name() + ": " + text.text();
        // Corner 0 is the bottom left, 1 the top left and 2 the top right, with y growing upwards.
        // The name's top therefore has to lie at or below the icon's bottom.
        const auto box = tile.WorldCorners(), nameBox = name.WorldCorners(), icon = tile.Find("Icon")->WorldCorners();
        EXPECT_NEAR(box[2].x - box[0].x, 228 * pixelsPerUnit, 0.5f) << where;
        EXPECT_NEAR(box[1].y - box[0].y, c.tileHeight * pixelsPerUnit, 0.5f) << where;
        EXPECT_NEAR(nameBox[0].x - box[0].x, 20 * pixelsPerUnit, 0.01f) << where;
        EXPECT_NEAR(box[2].x - nameBox[2].x, 20 * pixelsPerUnit, 0.01f) << where;
        EXPECT_LE(nameBox[1].y, icon[0].y + 0.01f) << where << ": the name runs under the icon";
        EXPECT_GE(nameBox[0].y, box[0].y) << where;
        // Each word fits the name's width, so none is broken over two lines.
        size_t start = 0;
        // Words are cut at plain spaces only, so parts joined by a no-break space are measured as
        // one word. After the last word start becomes size + 1, which ends the loop.
        while (start < text.text().size()) {
          size_t end = text.text().find(' ', start);
          if (end == std::string::npos) end = text.text().size();
          EXPECT_LE(text.LineWidth(std::string_view(text.text()).substr(start, end - start)), 188) << where;
          start = end + 1;
        }
        // Two lines fit under 2.5 line heights and three do not; the half line leaves room for
        // spacing and rounding.
        EXPECT_LT(text.TextRect().height, 2.5f * text.LineHeight()) << where;
        EXPECT_LE(text.TextRect().height, name.Size().y) << where;
      }
    }
  }
  // Clears the tablet's answer so that later tests do not inherit it.
  DeviceScreenTypeChecker::Reset();
}

TEST_F(SettingsScreenTest, TheVersionLabelShowsTheBuildsVersionAndNumber) {
  Build();
  Text* version = Root().Find("Settings/Version")->GetComponent<Text>();
  ASSERT_NE(version, nullptr);
  const std::string prefix = std::string("Version ") + QJ_VERSION + " (";
  // rfind from position 0 can only match at the very start, so this tests that the label begins
  // with the prefix.
  ASSERT_EQ(version->text().rfind(prefix, 0), 0u) << version->text();
  // Takes what lies between the prefix and the last character. For "Version 1.2 (34)" the prefix
  // is 13 of 16 characters, so 16 - 13 - 1 = 2 are kept: "34".
  const std::string number = version->text().substr(prefix.size(), version->text().size() - prefix.size() - 1);
  // Needed beside the digit check, which an empty string would pass.
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
  EXPECT_EQ(version->text().back(), ')');
}

TEST_F(SettingsScreenTest, AButtonWithASoundPlaysItOnEveryPressUntilTheListenerGoes) {
  if (!AudioClip::LoadResource("Sounds/Click")) GTEST_SKIP() << "no audio device on this machine";
  AudioManager& audio = Audio();
  Node& node = Root().AddChild("Button");
  auto& button = node.AddComponent<Button>();
  auto& listener = node.AddComponent<AudioButtonListener>();
  listener.soundType = AudioManager::SoundType::Clink;
  // The frame lets the listener start and attach to the button before the first press.
  Frames(1);
  button.onClick.Invoke();
  button.onClick.Invoke();
  // Both presses are still sounding, so a second press neither cuts off the first nor is swallowed
  // by it.
  EXPECT_EQ(audio.oneshotAudioSource->PlayingCount(), 2);
  listener.Destroy();
  Frames(1);
  // The button outlives the listener, so a handler left behind would call into a destroyed
  // component on the next press.
  EXPECT_EQ(button.onClick.ListenerCount(), 0u);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
