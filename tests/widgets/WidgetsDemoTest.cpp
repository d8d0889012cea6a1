/*
 * Builds the widgets demo on a test engine and drives it through injected mouse and keyboard
 * input, checking label texts, the recycled tile list and the global mute. The fixture sets up a
 * key-value store and an installed LocalizationSystem before the demo is built. The single test is
 * one continuous session, so each step starts from the language, scroll position and text the
 * previous steps left.
 */
#include "WidgetFixture.h"
#include "app/WidgetsDemo.h"
#include "platform/services/KeyValueStore.h"
#include "platform/widgets/RecyclingList.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/audio/AudioPlayer.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/text/Text.h"

#include <cstdlib>

using namespace Tovrin::Engine;
using Tovrin::Platform::LocalizationSystem;
using Tovrin::Testing::WidgetTest;

class WidgetsDemoTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // LocalizationSystem receives only a raw pointer to this store, so the store has to be open
    // first and stay alive until TearDown resets the system.
    store = Tovrin::Platform::KeyValueStore::Open(temp / "store.db");
    LocalizationSystem::Install(std::make_unique<LocalizationSystem>(LocalizationSystem::Options{
        {}, store.get(), "en_GB.UTF-8"}));
    QuirraStudios::QuirraJigsawPuzzle::BuildWidgetsDemo(engine->Root());
    Frames(2);
  }
  void TearDown() override {
    // The mute is static and the test ends with sound switched off, so without this it would carry
    // over into later tests.
    AudioPlayer::SetMasterMute(false);
    WidgetTest::TearDown();
    LocalizationSystem::Reset();
  }
  std::string TextOf(const char* path) { return engine->Root().Find(path)->GetComponent<Text>()->text(); }
  Vec2 CentreOf(const char* path) {
    auto c = engine->Root().Find(path)->WorldCorners();
    // Corners 0 and 2 are used as diagonal opposites, so their average is the middle of the
    // widget.
    return (c[0] + c[2]) * 0.5f;
  }
  void Shot(const char* name) {
    if (const char* dir = std::getenv("QJ_SCREENSHOT_DIR")) engine->SaveScreenshot(std::filesystem::path(dir) / name);
  }
  std::unique_ptr<Tovrin::Platform::KeyValueStore> store;
};

TEST_F(WidgetsDemoTest, IsUsableWithTheMouse) {
  auto* list = engine->FindObjectOfType<RecyclingList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->totalCount(), 300);
  EXPECT_LT(list->RowCount(), 30);
  EXPECT_EQ(TextOf("WidgetsDemo/TileCount"), "300 tiles");
  EXPECT_EQ(TextOf("WidgetsDemo/CurrentLanguage"), "Language: English");
  Shot("widgets-demo-en.png");

  Drag(CentreOf("WidgetsDemo/Tiles"), CentreOf("WidgetsDemo/Tiles") - Vec2{600, 0}, 6);
  Frames(60);
  // Row 0 has scrolled out and given up its row object, while the row count stays far below the
  // 300 tiles.
  EXPECT_EQ(list->RowForIndex(0), nullptr);
  EXPECT_LT(list->RowCount(), 30);

  Tap(CentreOf("WidgetsDemo/Languages/Tiếng Việt"));
  Frames(1);
  EXPECT_EQ(TextOf("WidgetsDemo/Sound/Name"), "Âm thanh");
  EXPECT_EQ(TextOf("WidgetsDemo/CurrentLanguage"), "Ngôn ngữ: Tiếng Việt");

  Tap(CentreOf("WidgetsDemo/NameInput"));
  Input().InjectText("Mai");
  Input().InjectKey(Input::Key::Return);
  Frames(1);
  EXPECT_EQ(TextOf("WidgetsDemo/Greeting"), "Xin chào, Mai!");

  auto* sound = engine->Root().Find("WidgetsDemo/Sound/Switch")->GetComponent<Toggle>();
  EXPECT_TRUE(sound->isOn());
  Tap(CentreOf("WidgetsDemo/Sound/Switch"));
  EXPECT_FALSE(sound->isOn());
  EXPECT_TRUE(AudioPlayer::MasterMute());
  Frames(40);
  Shot("widgets-demo-vi.png");
}
