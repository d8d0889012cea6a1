/*
 * Builds a tabbed showcase: the managers first, then a page and a tab for each table entry, then a
 * full-screen menus overlay. Table entries, page nodes and tab images share one index, so a tap on
 * tab i activates page i, deactivates the others and recolours the tabs. The pages are all built
 * up front and afterwards only switched on and off. A component added once the bar and pages exist
 * refits both to the insets, replacing their first sizes.
 */
#include "app/Showcase.h"

#include "app/AdsDemo.h"
#include "app/MenuScreens.h"
#include "app/NavigationDemo.h"
#include "app/ProceduralArt.h"
#include "app/SettingsScreen.h"
#include "app/TestScene.h"
#include "app/WidgetsDemo.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "shell/audio/GameSounds.h"
#include "shell/language/LocalizedManager.h"

#include <array>
#include <memory>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

namespace {
constexpr float kTabBarHeight = 170;
const Color kIdleTab = Color::FromHex("#2E3440");
const Color kActiveTab = Color::FromHex("#F2994A");

// `title` serves as both the tab node's name and its label; a null `build` leaves the page empty.
struct Page {
  const char* name;
  const char* title;
  void (*build)(Node&);
};

// Keeps the tab bar and the pages inside the device's safe area, all four insets, and fits
// them again whenever the insets change (on a phone they arrive after start); the background
// still fills the whole screen.
class ShowcaseSafeArea : public Component {
 public:
  ShowcaseSafeArea(Node& tabs, Node& pages) : tabs_(tabs), pages_(pages) {}

 protected:
  void Awake() override {
    auto& device = Tovrin::Platform::Services::Device();
    Fit(device.Insets());
    listener_ = device.AddInsetsListener([this](const Tovrin::Platform::SafeInsets& insets) { Fit(insets); });
  }
  // The listener captures this component and calls Fit on it, so it must not outlive the
  // component.
  void OnDestroy() override { Tovrin::Platform::Services::Device().RemoveInsetsListener(listener_); }

 private:
  // Insets arrive in device pixels, the layout is in canvas units: at a scale of 3, a 90-pixel top
  // inset becomes 30 units. With no engine, or a scale not above zero, 1 is used, so the division
  // always works.
  void Fit(const Tovrin::Platform::SafeInsets& insets) {
    const auto* engine = EngineCore::CurrentOrNull();
    const float scale = engine && engine->CanvasScale() > 0 ? engine->CanvasScale() : 1;  // device pixels per unit
    const float top = insets.top / scale, bottom = insets.bottom / scale;
    const float left = insets.left / scale, right = insets.right / scale;
    tabs_.SetAnchoredPosition({(left - right) / 2, -top});
    tabs_.SetSizeDelta({-(left + right), kTabBarHeight});
    // The page area loses the bar and both insets, then its centre shifts to sit between them.
    // With top 30 and bottom 10 it is 210 shorter and moves by (10 - 30 - 170) / 2 = -95, so it
    // starts 200 below the screen's top and ends 10 above its bottom.
    pages_.SetSizeDelta({-(left + right), -(kTabBarHeight + top + bottom)});
    pages_.SetAnchoredPosition({(left - right) / 2, (bottom - top - kTabBarHeight) / 2});
  }
  Node& tabs_;
  Node& pages_;
  Tovrin::Platform::DeviceInfo::ListenerId listener_ = 0;
};

void BuildEngineTestScene(Node& page) { BuildTestScene(page); }
// BuildSettingsScreen returns a struct and has a second parameter, so its address doesn't fit the
// `build` pointer.
void BuildSettingsTab(Node& page) { BuildSettingsScreen(page); }

const std::array kPages{
    Page{"EngineDemo", "Engine", &BuildEngineTestScene},
    Page{"WidgetsDemo", "Widgets", &BuildWidgetsDemo},
    Page{"NavigationDemo", "Screens", &BuildNavigationDemo},
    Page{"SettingsScreen", "Settings", &BuildSettingsTab},
    Page{"AdsDemo", "Ads", &BuildAdsDemo},
    Page{"MenusPage", "Menus", nullptr},  // opens the menus over the whole showcase
};
}  // namespace

void BuildShowcase(Node& root) {
  Node& showcase = root.AddChild("Showcase");
  showcase.StretchToParent();
  showcase.AddComponent<Image>().color = Color::FromHex("#1F2430");
  // The managers the settings tab and the screens play and fetch texts through.
  AddGameAudioManager(showcase);
  showcase.AddChild("LocalizedManager").AddComponent<LocalizedManager>().BindGameTexts();

  // Pages fill the screen below the tab bar; only the chosen one is active.
  Node& pages = showcase.AddChild("Pages");
  pages.StretchToParent();
  pages.SetSizeDelta({0, -kTabBarHeight});
  pages.SetAnchoredPosition({0, -kTabBarHeight / 2});
  std::vector<Node*> pageNodes;
  for (const Page& p : kPages) {
    Node& page = pages.AddChild(p.name);
    page.StretchToParent();
    if (p.build) p.build(page);
    pageNodes.push_back(&page);
  }

  Node& tabs = showcase.AddChild("Tabs");
  tabs.SetAnchors({0, 1}, {1, 1});
  tabs.SetPivot({0.5f, 1});
  tabs.SetSizeDelta({0, kTabBarHeight});
  tabs.AddComponent<Image>().color = Color::FromHex("#171B24");

  Sprite rounded = ProceduralArt::RoundedRect(36);
  // Shared because the click listeners are made while this list is still growing: a copy taken for
  // the first tab would hold one image. The page list is already complete, so each listener can
  // copy it.
  auto images = std::make_shared<std::vector<Image*>>();
  const float width = 1.0f / kPages.size();
  for (size_t i = 0; i < kPages.size(); ++i) {
    Node& tab = tabs.AddChild(kPages[i].title);
    tab.SetAnchors({width * i, 0}, {width * (i + 1), 1});
    tab.SetSizeDelta({-30, -50});
    auto& image = tab.AddComponent<Image>();
    image.SetSprite(rounded);
    image.type = Image::Type::Sliced;
    images->push_back(&image);
    Node& label = tab.AddChild("Label");
    label.StretchToParent();
    auto& text = label.AddComponent<Text>();
    text.SetText(kPages[i].title);
    text.SetFontSize(kPages.size() > 4 ? 40 : 48);  // five titles fit a phone's width on one line
    text.SetBold(true);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.raycastTarget = false;
    auto& button = tab.AddComponent<Button>();
    button.onClick.AddListener([i, pageNodes, images] {
      for (size_t k = 0; k < pageNodes.size(); ++k) {
        pageNodes[k]->SetActive(k == i);
        (*images)[k]->color = k == i ? kActiveTab : kIdleTab;
      }
    });
  }
  for (size_t k = 0; k < pageNodes.size(); ++k) {
    pageNodes[k]->SetActive(k == 0);
    (*images)[k]->color = k == 0 ? kActiveTab : kIdleTab;
  }
  showcase.AddComponent<ShowcaseSafeArea>(tabs, pages);

  // The game's menus, full screen over the showcase once their tab is chosen.
  Node& menus = root.AddChild("MenusOverlay");
  menus.StretchToParent();
  menus.SetActive(false);
  BuildMenusScene(menus);
  WeakRef<Node> overlay(&menus);
  // A second listener on the same button: the first still selects the empty page, this one shows
  // the overlay. The lookup goes by node name, so it must match the title in kPages.
  tabs.Find("Menus")->GetComponent<Button>()->onClick.AddListener([overlay] {
    if (Node* m = overlay.Get()) m->SetActive(true);
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
