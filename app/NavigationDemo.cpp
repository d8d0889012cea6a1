/*
 * Builds a self-contained node tree under the given parent: two full-size screens, then a popup, a
 * loading overlay and a toast, and lastly the buttons that drive them. The overlays and the detail
 * view come before the buttons because the click handlers capture references to those components.
 * Opening the detail screen carries a counter in a transfer dictionary, which the detail view
 * turns into a line of text. Everything hangs below one demo node, so the captured components and
 * the buttons using them share a tree.
 */
#include "app/NavigationDemo.h"

#include <functional>
#include <string>

#include "app/LeaderboardDemo.h"
#include "app/ProceduralArt.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "shell/navigation/IViewTransferData.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/TopLevelTransition.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "shell/navigation/View.h"
#include "shell/navigation/ViewOrder.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/LoadingRollingEffect.h"
#include "shell/popups/NormalPopup.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// A layer of its own, so the demo never becomes the current screen of a game layer.
constexpr int32_t kDemoLayer = 100;

// Shows how often it was opened and what the opener handed it.
class DemoDetailView : public View, public IViewTransferData {
 public:
  Text* info = nullptr;
  // Does nothing until the label is wired up at the end of the build. A null sender reads as
  // "nowhere", and both a null dictionary and a missing coin give the "Back from" text. With Home
  // as sender and coin 3 it shows "Opened from Home with coin = 3".
  void OnViewTransferData(View* sender, const TransferDictionary* data) override {
    if (!info) return;
    std::string from = sender ? sender->node().Name() : "nowhere";
    auto coin = data ? data->GetInt(TransferKeys::Coin) : std::nullopt;
    info->SetText(coin ? "Opened from " + from + " with coin = " + std::to_string(*coin)
                       : "Back from " + from + ", nothing handed over");
  }
};

// The text fills its parent, so callers place it by sizing the parent node first. It ignores
// raycasts so that a label over a button doesn't take the button's touches.
Text& Label(Node& parent, const std::string& name, const std::string& text, float size, Color color) {
  Node& n = parent.AddChild(name);
  n.StretchToParent();
  auto& label = n.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.color = color;
  label.raycastTarget = false;
  return label;
}

// Both anchors are the same point, a fraction of the parent, so size is the box's real size in
// units and doesn't grow with the parent.
Node& Box(Node& parent, const std::string& name, Vec2 anchor, Vec2 size, Color color, const Sprite& shape) {
  Node& n = parent.AddChild(name);
  n.SetAnchors(anchor, anchor);
  n.SetSizeDelta(size);
  auto& image = n.AddComponent<Image>();
  image.SetSprite(shape);
  image.type = Image::Type::Sliced;
  image.color = color;
  return n;
}

// The height y is a fraction of the parent, so the same value lands differently on a screen and on
// a panel. The text also becomes the node's name.
void AddButton(Node& parent, const std::string& text, float y, Color color, const Sprite& shape,
               std::function<void()> onClick) {
  Node& n = Box(parent, text, {0.5f, y}, {760, 130}, color, shape);
  n.AddComponent<Button>().onClick.AddListener(std::move(onClick));
  Label(n, "Label", text, 44, Color::White()).SetBold(true);
}

View& MakeScreen(Node& parent, const std::string& name, Color background) {
  Node& n = parent.AddChild(name);
  n.StretchToParent();
  n.AddComponent<Image>().color = background;
  return n.AddComponent<View>();
}

}  // namespace

void BuildNavigationDemo(Node& parent) {
  Sprite rounded = ProceduralArt::RoundedRect(40);
  Node& demo = parent.AddChild("NavigationDemo");
  demo.StretchToParent();

  // --- screens ---
  Node& screens = demo.AddChild("Screens");
  screens.StretchToParent();
  View& home = MakeScreen(screens, "Home", Color::FromHex("#1F2A44"));
  home.layer = kDemoLayer;
  // Built by hand because MakeScreen attaches a plain View, while this screen needs the subclass
  // that receives transfer data.
  Node& detailNode = screens.AddChild("Detail");
  detailNode.StretchToParent();
  detailNode.AddComponent<Image>().color = Color::FromHex("#16453E");
  auto& detail = detailNode.AddComponent<DemoDetailView>();
  detail.layer = kDemoLayer;
  detailNode.SetActive(false);
  // Comes after the layer is set, so Home becomes current on the demo's own layer.
  ViewOrder::SetCurrentView(home);

  // --- overlays, drawn above the screens in this order ---
  Node& popups = demo.AddChild("Popups");
  popups.StretchToParent();
  Node& popupNode = popups.AddChild("DemoPopup");
  popupNode.StretchToParent();
  popupNode.AddComponent<Image>().color = Color{0, 0, 0, 0.6f};  // the backdrop takes stray touches
  Node& panel = Box(popupNode, "Panel", {0.5f, 0.55f}, {860, 620}, Color::FromHex("#FAF7F0"), rounded);
  Node& popupTitle = panel.AddChild("Title");
  popupTitle.SetAnchors({0, 0.62f}, {1, 0.95f});
  Label(popupTitle, "Text", "A popup", 60, Color::FromHex("#2D3142")).SetBold(true);
  Node& popupBody = panel.AddChild("Body");
  popupBody.SetAnchors({0.06f, 0.35f}, {0.94f, 0.65f});
  Label(popupBody, "Text", "Closing it posts a toast", 40, Color::FromHex("#4F5D75"));
  auto& popup = popupNode.AddComponent<NormalPopup>();
  popup.panel = &panel;
  // On the 620-unit panel 0.17 puts the button's centre about 105 units up. At 130 units tall it
  // spans roughly 40 to 170, below the body text, which starts at 217.
  AddButton(panel, "Close", 0.17f, Color::FromHex("#EF8354"), rounded, [&popup] { popup.Close(); });
  popupNode.SetActive(false);

  Node& loadingNode = demo.AddChild("Loading");
  loadingNode.StretchToParent();
  loadingNode.AddComponent<Image>().color = Color{0.05f, 0.06f, 0.1f, 0.75f};
  Node& spinner = loadingNode.AddChild("Indicator");
  spinner.SetSizeDelta({160, 160});
  auto& ring = spinner.AddComponent<Image>();
  ring.SetTexture(ProceduralArt::Ring(160, 18));
  ring.color = Color::FromHex("#56CCF2");
  ring.raycastTarget = false;
  spinner.AddComponent<LoadingRollingEffect>().rolling = &spinner;
  auto& loading = loadingNode.AddComponent<LoadingPopup>();
  loadingNode.SetActive(false);

  Node& toastNode = Box(demo, "Toast", {0.5f, 0.06f}, {920, 120}, Color{0.1f, 0.1f, 0.12f, 0.92f}, rounded);
  // Touches pass through the toast to the buttons it covers.
  toastNode.GetComponent<Image>()->raycastTarget = false;
  Label(toastNode, "Message", "", 40, Color::White());
  toastNode.AddComponent<Toast>();
  toastNode.SetActive(false);

  // --- the screens' contents ---
  Node& homeTitle = home.node().AddChild("Title");
  homeTitle.SetAnchors({0, 0.84f}, {1, 0.94f});
  Label(homeTitle, "Text", "Home screen", 72, Color::White()).SetBold(true);
  // The counter is shared because it must outlive this function and both handlers copy sendCoin.
  // It is incremented before sending: a slide first sends 1, a fade after it sends 2.
  auto coin = std::make_shared<int32_t>(0);
  auto sendCoin = [coin] {
    TransferDictionary data;
    data.SetInt(TransferKeys::Coin, ++*coin);
    return data;
  };
  AddButton(home.node(), "Slide to Detail", 0.72f, Color::FromHex("#3F7CAC"), rounded, [&detail, sendCoin] {
    // The dictionary is local to the click, so the pointer given to Open is good only until this
    // handler returns.
    TransferDictionary data = sendCoin();
    MoveTransition::Open(MoveTransitionType::Left, detail, &data, true);
  });
  AddButton(home.node(), "Fade to Detail", 0.63f, Color::FromHex("#3F7CAC"), rounded, [&detail, sendCoin] {
    TransferDictionary data = sendCoin();
    TopLevelTransition::Open(detail, &data, true);
  });
  AddButton(home.node(), "Open popup", 0.50f, Color::FromHex("#EF8354"), rounded, [&popup] {
    popup.OpenWithClosingCallback([] { Toast::Show("The popup has closed", 2.5f, false); });
  });
  AddButton(home.node(), "Loading for 2 s", 0.41f, Color::FromHex("#EF8354"), rounded, [&loading] {
    loading.Open();
    // The delayed call may come due after the overlay is gone, so it holds a weak reference and
    // checks it, and the tween is also tied to the overlay's life token.
    WeakRef<LoadingPopup> overlay(&loading);
    Tweens::DelayedCall(2.0f, [overlay] {
      if (LoadingPopup* l = overlay.Get()) l->Close();
    }, true)->SetLifeToken(loading.LifeToken());
  });
  AddButton(home.node(), "Three toasts", 0.32f, Color::FromHex("#6A994E"), rounded, [] {
    Toast::Show("First of three", 1.5f, false);
    Toast::Show("Second of three", 1.5f, false);
    Toast::Show("Third of three", 1.5f, false);
  });
  // The leaderboard opens from here until the main screen exists.
  AddLeaderboardDemo(demo, screens, popups, home, loading, kDemoLayer);

  Node& detailTitle = detailNode.AddChild("Title");
  detailTitle.SetAnchors({0, 0.84f}, {1, 0.94f});
  Label(detailTitle, "Text", "Detail screen", 72, Color::White()).SetBold(true);
  Node& detailInfo = detailNode.AddChild("Info");
  detailInfo.SetAnchors({0.05f, 0.76f}, {0.95f, 0.82f});
  // From here on the detail view can show what it receives.
  detail.info = &Label(detailInfo, "Text", "", 40, Color::FromHex("#CDE7E2"));
  AddButton(detailNode, "Slide back", 0.63f, Color::FromHex("#2A9D8F"), rounded,
            [&detail] { MoveTransition::Close(MoveTransitionType::Left, detail, nullptr, true); });
  // Returns by opening Home as the target, where the slide button closes Detail instead.
  AddButton(detailNode, "Fade to Home", 0.54f, Color::FromHex("#2A9D8F"), rounded,
            [&home] { TopLevelTransition::Open(home, nullptr, true); });
  // Passes true as the last argument, unlike the three toasts on Home, so it doesn't wait its
  // turn.
  AddButton(detailNode, "Forced toast", 0.41f, Color::FromHex("#6A994E"), rounded,
            [] { Toast::Show("A forced toast cuts in", 2.5f, true); });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
