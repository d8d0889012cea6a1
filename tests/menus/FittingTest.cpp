// Screen fitting: the device class, the safe-area bands, the responsive grids and the small
// widgets, measured against hand-computed values.
#include "tests/menus/MenusFixture.h"

#include <algorithm>

#include "app/GameScene.h"

#include "platform/engine/Graphic.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/layout/LayoutGroup.h"
#include "shell/fitting/ButtonEffect.h"
#include "shell/fitting/GridLayoutHorizontalResponsiveGroup.h"
#include "shell/fitting/GridLayoutResponsive.h"
#include "shell/fitting/RotateAnimation.h"
#include "shell/fitting/SafeAreaLayout.h"
#include "game/play/PausePopup.h"
#include "shell/language/LanguageOptionPopup.h"
#include "shell/navigation/View.h"
#include "shell/popups/Toast.h"
#include "shell/startup/SceneLoad.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {
using namespace Tovrin::Engine;

TEST(DeviceScreenTypeCheckerTest, ClassifiesBySizeAndDensity) {
  struct Case {
    int w, h;
    float dpi;
    DeviceScreenType expected;
  } cases[] = {
      {1080, 2400, 400, DeviceScreenType::Phone},   // 6.6 in, aspect 2
      {1600, 2560, 320, DeviceScreenType::Tablet},  // 9.4 in, aspect 1
      {1200, 1200, 282.8f, DeviceScreenType::Phone},  // 6.0 in, aspect 1
      {1536, 2048, 264, DeviceScreenType::Tablet},  // the tablet profile: 9.7 in
      {2048, 1536, 264, DeviceScreenType::Tablet},  // turned on its side
      {1080, 1920, 160, DeviceScreenType::Tablet},  // 13.8 in, and 16:9 is aspect 1 in whole numbers
      {0, 2400, 400, DeviceScreenType::Unknown},
      {1080, 2400, 0, DeviceScreenType::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeviceScreenTypeChecker::Classify(c.w, c.h, c.dpi), c.expected) << c.w << "x" << c.h << "@" << c.dpi;
}

TEST_F(MenusTest, DeviceClassIsKeptOnceKnownAndRetriedWhenUnknown) {
  Start("tablet", false);
  EXPECT_EQ(DeviceScreenTypeChecker::GetDeviceScreenType(), DeviceScreenType::Tablet);
  // The installed device changes, the kept answer does not.
  Tovrin::Platform::Services::InstallDevice(
      std::make_unique<Tovrin::Platform::DeviceInfo>(Tovrin::DeviceProfile::Phone(), folder / "id"));
  EXPECT_EQ(DeviceScreenTypeChecker::GetDeviceScreenType(), DeviceScreenType::Tablet);
  DeviceScreenTypeChecker::Reset();
  auto broken = Tovrin::DeviceProfile::Phone();
  broken.dpi = 0;
  Tovrin::Platform::Services::InstallDevice(std::make_unique<Tovrin::Platform::DeviceInfo>(broken, folder / "id"));
  EXPECT_EQ(DeviceScreenTypeChecker::GetDeviceScreenType(), DeviceScreenType::Unknown);
  Tovrin::Platform::Services::InstallDevice(
      std::make_unique<Tovrin::Platform::DeviceInfo>(Tovrin::DeviceProfile::Phone(), folder / "id"));
  EXPECT_EQ(DeviceScreenTypeChecker::GetDeviceScreenType(), DeviceScreenType::Phone);
}

struct Bands {
  Node* top;
  Node* centre;
  Node* bottom;
  SafeAreaLayout* layout;
};
Bands MakeBands(Node& root, float heightTop, float heightBottom) {
  Node& screen = root.AddChild("Screen");
  screen.StretchToParent();
  Bands b{&screen.AddChild("Top"), &screen.AddChild("Centre"), &screen.AddChild("Bottom"), nullptr};
  screen.SetActive(false);
  b.layout = &screen.AddComponent<SafeAreaLayout>();
  b.layout->topRect = b.top;
  b.layout->centerRect = b.centre;
  b.layout->bottomRect = b.bottom;
  b.layout->heightTop = heightTop;
  b.layout->heightBottom = heightBottom;
  screen.SetActive(true);
  return b;
}

TEST_F(MenusTest, SafeAreaBandsCoverTheInsetsPlusTheirHeights) {
  struct Case {
    const char* device;
    float top, bottom;  // expected band heights in layout units
  } cases[] = {
      {"1080x2400@400", 24, 190},                // no notch: just the extra heights
      {"1080x2400@400,safe=100,60", 124, 250},   // pixels are units at 1080 wide
      {"360x800@160,safe=30,20", 24 + 90, 190 + 60},  // a third of the width: an inset pixel is 3 units
  };
  for (const Case& c : cases) {
    Start(c.device, false);
    Bands b = MakeBands(engine->Root(), 24, 190);
    Frames(1);
    const float height = engine->Root().Size().y;
    EXPECT_NEAR(b.top->Size().y, c.top, 0.01f) << c.device;
    EXPECT_NEAR(b.bottom->Size().y, c.bottom, 0.01f) << c.device;
    EXPECT_NEAR(b.centre->Size().y, height - c.top - c.bottom, 0.01f) << c.device;
    // The centre sits exactly between the bands.
    EXPECT_NEAR(b.centre->WorldCorners()[1].y, b.top->WorldCorners()[0].y, 0.5f) << c.device;
    EXPECT_NEAR(b.centre->WorldCorners()[0].y, b.bottom->WorldCorners()[1].y, 0.5f) << c.device;
    b.layout->SetHeightTop(50);
    EXPECT_NEAR(b.top->Size().y, c.top - 24 + 50, 0.01f) << c.device;
  }
}

// The game's toast hangs 90 units over the screen's bottom edge, and over the bottom inset when
// there is one: at 270 pixels wide a unit is a quarter pixel, so its bottom edge is 22.5 pixels
// up plus the inset in pixels, also when a phone reports new insets after start.
TEST_F(MenusTest, TheToastKeepsAboveTheBottomInset) {
  Start("270x600@100,safe=30,0,40,0", false);
  auto load = LoadGameScene(engine->Root(), nullptr);
  load->allowSceneActivation = true;
  ASSERT_TRUE(engine->StepUntil([&] { return load->IsDone(); }, 30));
  Frames(2);
  struct Case {
    Tovrin::Platform::SafeInsets reported;  // none: as the device started
    float bottom;                           // pixels, from the screen's bottom edge
  } cases[] = {{{-1, 0, 0, 0}, 62.5f}, {{0, 0, 0, 0}, 22.5f}, {{30, 0, 80, 20}, 102.5f}};
  for (const Case& c : cases) {
    if (c.reported.top >= 0) Tovrin::Platform::Services::Device().SetInsets(c.reported);
    Toast::Show("Coins received: 21", 2.5f, true);
    Frames(2);
    ASSERT_NE(Toast::instance(), nullptr);
    Node& toast = Toast::instance()->node();
    ASSERT_TRUE(toast.ActiveInHierarchy());
    EXPECT_NEAR(toast.WorldCorners()[0].y, c.bottom, 0.01f) << c.reported.bottom;
    EXPECT_NEAR(toast.WorldCorners()[1].y - toast.WorldCorners()[0].y, 140 / 4.0f, 0.01f);
  }
}

// A toast raised while a popup is open (the download popup's "Not enough coins") is drawn over
// the popup's dim: its white letters stay white. Under a dim of any strength they would be grey.
TEST_F(MenusTest, AToastIsDrawnAboveAnOpenPopupAndItsDim) {
  Start("540x1200@200", false);  // letters big enough to have fully covered pixels
  auto load = LoadGameScene(engine->Root(), nullptr);
  load->allowSceneActivation = true;
  ASSERT_TRUE(engine->StepUntil([&] { return load->IsDone(); }, 30));
  Frames(2);
  Node* pause = engine->Root().Find("Game/Popups/PausePopup");
  ASSERT_TRUE(pause && pause->GetComponent<PausePopup>());
  pause->GetComponent<PausePopup>()->Open(nullptr, nullptr, 0);
  Frames(40);  // the popup has faded in
  Toast::Show("Not enough coins", 2.5f, true);
  Frames(30);  // and the toast too
  ASSERT_TRUE(Toast::instance() && Toast::instance()->node().ActiveInHierarchy());
  ASSERT_TRUE(pause->ActiveInHierarchy());
  const auto shot = engine->Screenshot();
  ASSERT_TRUE(shot);
  // The toast: 960 x 140 units at half a pixel each, centred, its bottom 90 units up (the
  // picture's rows are counted from the bottom, as the world's y).
  int brightest = 0;
  for (int y = 45; y < 45 + 70; ++y)
    for (int x = 270 - 240; x < 270 + 240; ++x) brightest = std::max(brightest, int{shot->At(x, y).g});
  EXPECT_GE(brightest, 245) << "the toast's letters are dimmed";
}

// The language sheet dims the whole screen, the wallet band and the bottom bar included, and its
// buttons keep above the home indicator. At 270 pixels wide a unit is a quarter pixel: the 40 px
// inset is 160 units, and the Close button ends 64 units over it.
TEST_F(MenusTest, TheLanguageSheetDimsTheWholeScreenAndKeepsAboveTheBottomInset) {
  Start("270x600@100,safe=30,0,40,0");
  Tap(Find("Menus/Screens/Main/BottomBar/Buttons/Settings"));
  Frames(40);
  const auto before = engine->Screenshot();
  ASSERT_TRUE(before);
  Node* row = menus.settings->node().Find("Language");
  ASSERT_TRUE(row && row->ActiveInHierarchy());
  Tap(*row);
  Frames(60);  // the sheet has slid up and the dim faded in
  auto* popup = engine->Root().GetComponentInChildren<LanguageOptionPopup>(true);
  ASSERT_TRUE(popup && popup->node().ActiveInHierarchy());
  Node* sheet = &popup->node();
  const auto dim = sheet->Find("Background")->WorldCorners();
  EXPECT_NEAR(dim[0].x, 0, 0.01f);
  EXPECT_NEAR(dim[0].y, 0, 0.01f);
  EXPECT_NEAR(dim[2].x, 270, 0.01f);
  EXPECT_NEAR(dim[2].y, 600, 0.01f);
  EXPECT_NEAR(sheet->Find("Popup/Sheet/Close")->WorldCorners()[0].y, (160 + 64) / 4.0f, 0.01f);
  // Black at 40 %: the wallet band's top left keeps 60 % of its light.
  const auto after = engine->Screenshot();
  ASSERT_TRUE(after);
  for (const auto at : {std::pair{4, 596}, std::pair{266, 596}}) {
    const auto was = before->At(at.first, at.second), is = after->At(at.first, at.second);
    EXPECT_NEAR(is.r, was.r * 0.6, 2) << at.first << "," << at.second;
    EXPECT_NEAR(is.g, was.g * 0.6, 2) << at.first << "," << at.second;
    EXPECT_NEAR(is.b, was.b * 0.6, 2) << at.first << "," << at.second;
  }
}

TEST_F(MenusTest, TopHeightFollowsTheDeviceClass) {
  for (auto [device, expected] : {std::pair{"phone", 80.0f}, std::pair{"tablet", 40.0f}}) {
    Start(device, false);
    Node& screen = engine->Root().AddChild("Screen");
    screen.StretchToParent();
    Node& top = screen.AddChild("Top");
    screen.SetActive(false);
    auto& layout = screen.AddComponent<SafeAreaLayout>();
    layout.topRect = &top;
    auto& control = screen.AddComponent<SafeAreaTopLayoutDeviceTypeControl>();
    control.safeAreaLayout = &layout;
    control.topHeightPhone = 80;
    control.topHeightTablet = 40;
    screen.SetActive(true);
    EXPECT_NEAR(top.Size().y, expected, 0.01f) << device;
  }
}

TEST_F(MenusTest, ResponsiveGridsFillTheWidth) {
  Start("phone", false);
  Node& gridNode = engine->Root().AddChild("Grid");
  gridNode.SetSizeDelta({1000, 800});
  gridNode.SetActive(false);
  auto& grid = gridNode.AddComponent<GridLayoutGroup>();
  grid.spacing = {50, 45};
  auto& responsive = gridNode.AddComponent<GridLayoutResponsive>();
  responsive.grid = &grid;
  gridNode.SetActive(true);
  Frames(2);
  EXPECT_NEAR(grid.cellSize.x, 475, 0.01f);
  EXPECT_NEAR(grid.cellSize.y, 475, 0.01f);

  auto& settingsNode = engine->Root().AddChild("Horizontal");
  settingsNode.SetSizeDelta({1000, 800});
  settingsNode.SetActive(false);
  auto& settings = settingsNode.AddComponent<GridLayoutHorizontalResponsiveSettings>();
  settings.phoneSettings = {0, {20, 30, 0, 0}, 10, 10};
  settings.ratio = -2;
  auto& horizontal = settingsNode.AddComponent<GridLayoutHorizontalResponsiveGroup>();
  settingsNode.AddChild("Cell");
  settingsNode.SetActive(true);
  Frames(2);
  EXPECT_EQ(settings.phoneSettings.columnCount, 1);  // stored back corrected
  EXPECT_EQ(settings.ratio, 1);
  EXPECT_NEAR(horizontal.cellSize.x, 950, 0.01f);  // 1000 - 20 - 30, one column
  EXPECT_NEAR(horizontal.cellSize.y, 950, 0.01f);
  settings.phoneSettings = {3, {0, 0, 0, 0}, 20, 0};
  settings.ratio = 0.5f;
  settingsNode.SetActive(false);
  settingsNode.SetActive(true);
  Frames(2);
  EXPECT_NEAR(horizontal.cellSize.x, (1000 - 40) / 3.0f, 0.01f);
  EXPECT_NEAR(horizontal.cellSize.y, (1000 - 40) / 6.0f, 0.01f);
}

TEST_F(MenusTest, ButtonEffectShrinksWhilePressedAndSpinsEndlessly) {
  Start("phone", false);
  Node& n = engine->Root().AddChild("Button");
  n.SetSizeDelta({400, 200});
  n.AddComponent<Image>();
  n.AddComponent<Button>();
  n.AddComponent<ButtonEffect>();
  Frames(1);
  engine->GetInput().InjectDown(0, Centre(n));
  Frames(4);  // 0.04 s pause: not yet smaller
  EXPECT_NEAR(n.localScale().x, 1, 0.02f);
  Frames(10);
  EXPECT_NEAR(n.localScale().x, 0.9f, 0.001f);
  engine->GetInput().InjectUp(0, Centre(n));
  Frames(14);
  EXPECT_NEAR(n.localScale().x, 1, 0.001f);

  Node& spinner = engine->Root().AddChild("Spinner");
  auto& spin = spinner.AddComponent<RotateAnimation>();
  (void)spin;
  Frames(46);  // 0.75 s of a 1.5 s turn, clockwise
  EXPECT_NEAR(std::fmod(spinner.localRotation() - 360, 360), -180, 12);
  spinner.SetActive(false);
  EXPECT_FALSE(engine->Tweens().IsTweening(&spinner));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
