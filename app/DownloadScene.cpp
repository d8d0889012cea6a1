/*
 * Assembles the picture download's objects in code: a popup offering an ad, coins or a free
 * watermarked save, and two buttons each for the victory and detail screens. The helpers at the
 * top draw icons from point tests and make clickable faces; the builders place them and hand
 * pointers to the popup or view that runs them. Picture data goes through the view's setDownload
 * hook to the corner button alone, while the pill is handed over as a plain button. The victory
 * and detail builders find their places by node name, so those screens must be built first.
 */
#include "app/DownloadScene.h"
#include "app/ScenePalette.h"

#include <algorithm>
#include <cmath>

#include "app/SandboxIcons.h"
#include "app/SceneLabels.h"
#include "app/ScenePlacing.h"
#include "economy/download/DownloadImageButton.h"
#include "economy/download/DownloadImagePopup.h"
#include "game/board/RoundedImage.h"
#include "game/victory/VictoryView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "screens/detail/PuzzleDetailView.h"
#include "shell/audio/AudioButtonListener.h"
#include "shell/language/LocalizedManager.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
using namespace PanelPalette;

constexpr const char* kTable = "Download";

// A button with a rounded face and the click sound; its caption goes on the "Label" child.
Button& FacedButton(Node& n, Color color, int radius, Node*& caption) {
  // The rounded face comes first because the button takes it as its target graphic. The caption
  // node covers the whole face, so callers can anchor icons and text inside it by fractions.
  auto& face = Rounded(n, radius, color);
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = &face;
  n.AddComponent<AudioButtonListener>();
  caption = &n.AddChild("Label");
  caption->StretchToParent();
  return button;
}

// An arrow down onto a tray: the download sign.
TexturePtr DownloadGlyph(int size) {
  return SandboxIcons::Draw(size, [](float u, float up) {
    // The drawing callback gets its second coordinate growing upward, so it is flipped once here
    // and the shapes below read from top to bottom.
    const float x = u - 0.5f, v = 1 - up;  // v from the top
    const bool shaft = std::fabs(x) < 0.07f && v > 0.12f && v < 0.55f;
    // The arrowhead narrows as v grows: its half width is (0.68 - 0.42) * 1.05 = 0.273 at the top
    // and reaches 0 at v = 0.68, which is the tip.
    const bool head = v >= 0.42f && v < 0.68f && std::fabs(x) < (0.68f - v) * 1.05f;
    const bool tray = v > 0.78f && v < 0.88f && std::fabs(x) < 0.36f;
    // The two short walls run down to the tray's lower edge and share its outer limit of 0.36, so
    // they join it without a step.
    const bool sides = v > 0.62f && v <= 0.88f && std::fabs(x) > 0.27f && std::fabs(x) < 0.36f;
    return shaft || head || tray || sides;
  });
}
TexturePtr Play(int size) { return SandboxIcons::Play(size); }
TexturePtr Disc(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) < 0.48f; });
}
TexturePtr Cross(int size) {
  return SandboxIcons::Draw(size, [](float u, float v) {
    // a and b are zero on the two diagonals and grow away from them, so a small value means the
    // point lies on a bar. The point (0.7, 0.7) has a = 0 and is drawn; (0.7, 0.5) has a = b = 0.2
    // and is not. The square test cuts the bars to length.
    const float a = std::fabs((u - 0.5f) - (v - 0.5f)), b = std::fabs((u - 0.5f) + (v - 0.5f));
    const bool inside = std::fabs(u - 0.5f) < 0.32f && std::fabs(v - 0.5f) < 0.32f;
    return inside && (a < 0.09f || b < 0.09f);
  });
}

// The round icon button on a picture's corner.
DownloadImageButton& IconButton(Node& parent, Vec2 anchor, Vec2 offset, float side) {
  Node& n = Placed(parent, "DownloadButton", anchor, {side, side}, offset);
  auto& disc = n.AddComponent<Image>();
  disc.SetTexture(Disc(128));
  disc.color = Color{0.08f, 0.09f, 0.13f, 0.72f};
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = &disc;
  n.AddComponent<AudioButtonListener>();
  Node& glyph = n.AddChild("Icon");
  // The glyph spans the middle 56% of the disc through its anchors, so it scales with `side`:
  // about 67 units on a 120 unit button.
  glyph.SetAnchors({0.22f, 0.22f}, {0.78f, 0.78f});
  glyph.SetSizeDelta({0, 0});
  Icon(glyph, DownloadGlyph(96), Color::White());
  auto& download = n.AddComponent<DownloadImageButton>();
  download.button = &button;
  return download;
}

// The "Download" pill.
Button& Pill(Node& parent, Vec2 anchor, Vec2 size, Vec2 offset) {
  Node& n = Placed(parent, "Download2Button", anchor, size, offset);
  Node* caption = nullptr;
  // A radius of half the height turns both ends into half circles; a 110 unit pill gets 55.
  Button& button = FacedButton(n, kAccent, static_cast<int>(size.y / 2), caption);
  Node& glyph = Placed(*caption, "Icon", {0, 0.5f}, {size.y * 0.5f, size.y * 0.5f}, {size.y * 0.6f, 0});
  Icon(glyph, DownloadGlyph(96), Color::White());
  Node& text = caption->AddChild("Text");
  // The text starts where the icon ends. For a 520 by 110 pill the icon covers 38.5 to 93.5 units
  // from the left, and 18% of the width is 93.6.
  text.SetAnchors({0.18f, 0}, {0.96f, 1});
  text.SetSizeDelta({0, 0});
  Bound(text, kTable, "download button", size.y * 0.36f, Color::White(), true);
  return button;
}

}  // namespace

DownloadImagePopup& BuildDownloadImagePopup(Node& layer, PopupManager& popups) {
  // A LocalizedManager is made here when the scene has none yet, before any label of the popup is
  // bound to a text table.
  if (!LocalizedManager::Instance()) layer.AddComponent<LocalizedManager>().BindGameTexts();
  Node& root = layer.AddChild("DownloadImagePopup");
  root.SetActive(false);  // its components wake when it first opens, with their references set
  root.StretchToParent();
  root.AddComponent<Image>().color = Color{0, 0, 0, 0.6f};
  // Short screens (a tablet held upright is 1440 units tall) take a smaller preview.
  const float height = std::min(1560.0f, root.Size().y - 120);
  // The preview gives up one unit for each unit the panel loses. A 1440 unit screen gives a 1320
  // unit panel and a 600 - 240 = 360 unit preview; below a panel height of 1280 the preview stays
  // at 320. The size is read from the root, so the root has to be stretched first.
  const float side = std::clamp(600 - (1560 - height), 320.0f, 600.0f);
  Node& panel = root.AddChild("Panel");
  panel.SetSizeDelta({920, height});
  Rounded(panel, 48, kPanel);
  auto& popup = root.AddComponent<DownloadImagePopup>();
  popup.panel = &panel;
  popup.costToDownload = kCostToDownload;

  Node& title = panel.AddChild("Title");
  title.SetAnchors({0.08f, 1}, {0.92f, 1});
  title.SetPivot({0.5f, 1});
  title.SetSizeDelta({0, 110});
  title.SetAnchoredPosition({0, -40});
  Bound(title, kTable, "download title", 60, kInk, true);

  // The watermarked picture, as a free save would keep it.
  Node& frame = Placed(panel, "Preview", {0.5f, 1}, {side, side}, {0, -170 - side / 2});
  Rounded(frame, 36, Color{0, 0, 0, 0.08f}).raycastTarget = false;
  Node& picture = frame.AddChild("Image");
  picture.SetAnchors({0, 0}, {1, 1});
  // Leaves 8 units of the frame showing on each side of the picture.
  picture.SetSizeDelta({-16, -16});
  popup.previewImage = &picture.AddComponent<Image>();
  popup.previewImage->raycastTarget = false;

  // Texts and preview hang from the panel's top, the buttons below stand on its bottom. Because
  // the preview shrinks with the panel, the gap between this offer and the ad button stays at 100
  // units until the preview reaches its 320 floor.
  Node& offer = Placed(panel, "Offer", {0.5f, 1}, {800, 150}, {0, -270 - side});
  Bound(offer, kTable, "download offer", 38, kMuted, false);

  // The ad offer: waiting, then usable.
  Node& ad = Placed(panel, "WatchAdButton", {0.5f, 0}, {700, 130}, {0, 450});
  Node* adCaption = nullptr;
  popup.watchAdButton = &FacedButton(ad, kAccent, 44, adCaption);
  // Both states of the ad button fill the same caption and neither is hidden here; the popup
  // receives the two nodes to switch between them.
  Node& available = adCaption->AddChild("Available");
  available.StretchToParent();
  Node& adIcon = Placed(available, "AdIcon", {0, 0.5f}, {64, 64}, {80, 0});
  Icon(adIcon, Play(96), Color::White());
  Bound(available, kTable, "download watch ad", 46, Color::White(), true);
  popup.watchAdAvailableObj = &available;
  Node& waiting = adCaption->AddChild("Loading");
  waiting.StretchToParent();
  Bound(waiting, LocalizedManager::kTable.data(), "wait", 44, Color{1, 1, 1, 0.75f}, true);
  popup.watchAdLoadingObj = &waiting;

  Node& coins = Placed(panel, "UseCoinButton", {0.5f, 0}, {700, 130}, {0, 290});
  Node* coinCaption = nullptr;
  popup.useCoinButton = &FacedButton(coins, kInk, 44, coinCaption);
  Node& coin = Placed(*coinCaption, "Coin", {0, 0.5f}, {76, 76}, {90, 0});
  Icon(coin, Disc(128), kGold);
  Node& rim = Placed(coin, "Rim", {0.5f, 0.5f}, {50, 50});
  Icon(rim, Disc(128), kGoldDark);
  Node& price = coinCaption->AddChild("Price");
  price.SetAnchors({0.2f, 0}, {0.95f, 1});
  price.SetSizeDelta({0, 0});
  popup.costText = &Bound(price, kTable, "download cost", 48, Color::White(), true);

  Node& free = Placed(panel, "SaveWithWatermarkButton", {0.5f, 0}, {700, 110}, {0, 130});
  Node* freeCaption = nullptr;
  // The face is fully transparent, so the choice looks like an underlined text link, yet the
  // button still has a target graphic the size of the whole row.
  popup.saveWithWatermarkButton = &FacedButton(free, Color{0, 0, 0, 0}, 40, freeCaption);
  Bound(*freeCaption, kTable, "download with watermark", 40, kMuted, true);
  Node& underline = Placed(free, "Underline", {0.5f, 0}, {440, 4}, {0, 18});
  Rounded(underline, 2, kGrey).raycastTarget = false;

  Node& cancel = Placed(panel, "Close", {1, 1}, {110, 110}, {-70, -70});
  auto& cross = Icon(cancel, Cross(96), kMuted);
  // The cross is this button's one graphic, so it must take touches itself.
  cross.raycastTarget = true;
  popup.cancelButton = &cancel.AddComponent<Button>();
  popup.cancelButton->targetGraphic = &cross;
  cancel.AddComponent<AudioButtonListener>();

  popups._downloadImagePopup = &popup;
  return popup;
}

void AddVictoryDownloadButtons(VictoryView& view) {
  Node& screen = view.node();
  Node* picture = screen.Find("Picture");
  Node& corner = picture ? *picture : screen;
  // A seventh of the picture's side, so a small picture (a short screen) keeps its face clear.
  const float side = std::clamp(corner.Size().x / 7, 80.0f, 130.0f);
  // Sits in the bottom right corner because the favorite heart holds the top right. An offset of
  // 0.7 of the side leaves a margin of 0.2 of the side to both edges.
  DownloadImageButton& download = IconButton(corner, {1, 0}, {-side * 0.7f, side * 0.7f}, side);
  view.downloadButton = download.button;
  // As a child of the time row the pill moves and hides with it. It reaches 78 + 55 = 133 units
  // below the row, inside the 170 units the victory layout keeps free for actions.
  if (Node* time = screen.Find("Time")) view.download2Button = &Pill(*time, {0.5f, 0}, {520, 110}, {0, -78});
  else view.download2Button = &Pill(screen, {0.5f, 0.255f}, {560, 120}, {0, 0});
  // The view keeps the hook, so the hook holds the button weakly and does nothing once the button
  // is gone.
  WeakRef<DownloadImageButton> ref(&download);
  view.setDownload = [ref](const std::string& puzzleId, TexturePtr texture, std::function<void()> onUserRemoveWatermark) {
    if (DownloadImageButton* button = ref.Get()) button->Set(puzzleId, std::move(texture), std::move(onUserRemoveWatermark));
  };
}

void AddDetailDownloadButtons(PuzzleDetailView& view) {
  // The nested path is tried first, then a picture directly under the view. With neither, the
  // view's download fields are left as they were.
  Node* picture = view.node().Find("Body/Picture");
  if (!picture) picture = view.node().Find("Picture");
  if (!picture) return;
  DownloadImageButton& download = IconButton(*picture, {1, 1}, {-80, -80}, 120);
  // This view keeps the buttons' nodes, where the victory view keeps the Button components.
  view.downloadButton = &download.node();
  // The pill takes the play button's place at the foot, which a finished puzzle does not show;
  // it belongs to the progress section, so a restart (which brings the play button) hides it.
  Node& section = view.inprogressHolder ? *view.inprogressHolder : *picture;
  view.download2Button = &Pill(section, {0.5f, 0}, {960, 150}, {0, 123}).node();
  WeakRef<DownloadImageButton> ref(&download);
  view.setDownload = [ref](const std::string& puzzleId, TexturePtr texture, std::function<void()> onUserRemoveWatermark) {
    if (DownloadImageButton* button = ref.Get()) button->Set(puzzleId, std::move(texture), std::move(onUserRemoveWatermark));
  };
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
