/*
 * Builds the play screen's aids and connects them to a board: a tools row, an outline overlay
 * inside the board's content, a preview in the board's place and the background chooser.
 * BuildPlayTools creates the nodes, hands each button component the parts it works on, stores the
 * hint, overlay and preview buttons on the controller and returns pointers to the pieces. The
 * board must be built first, since its controller, area, content and tray are used here.
 * BuildSandboxTools adds the completion toast, which AnnounceCompletion chains onto the
 * controller's existing callback.
 */
#include "app/SandboxTools.h"
#include "app/SceneLabels.h"
#include "app/ScenePalette.h"
#include "app/ScenePlacing.h"

#include <string>

#include "app/SandboxToolIcons.h"
#include "game/background/GameplaceBackgroundElement.h"
#include "game/background/GameplaceBackgroundImage.h"
#include "game/background/GameplaceBackgroundPopup.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/RoundedImage.h"
#include "game/hints/HintButton.h"
#include "game/hints/HintText.h"
#include "game/hints/OverlayButton.h"
#include "game/hints/PreviewButton.h"
#include "shell/fitting/AboveBottomInset.h"
#include "shell/navigation/ViewManager.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/layout/LayoutGroup.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/localization/LocalizedString.h"
#include "platform/widgets/text/Text.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
using namespace PanelPalette;

constexpr const char* kTable = "Board Tools";
constexpr float kTool = PlayLayout::kToolsHeight;

// Anchors the child to the parent's top-left corner and flips y, so callers give centres with y
// running down: a centre of {30, 40} becomes the anchored position {30, -40}.
Node& FromTopLeft(Node& parent, const char* name, Vec2 centre, Vec2 size) {
  Node& n = parent.AddChild(name);
  n.SetAnchors({0, 1}, {0, 1});
  n.SetSizeDelta(size);
  n.SetAnchoredPosition({centre.x, -centre.y});
  return n;
}

Image& IconImage(Node& parent, TexturePtr texture, float inset, Color color = Color::White()) {
  Node& icon = parent.AddChild("Icon");
  icon.StretchToParent();
  // On a stretched node the size delta adds to the parent's size, so -2 * inset leaves a margin of
  // inset on each side; an inset of 14 takes 28 units off the width and the height.
  icon.SetSizeDelta({-2 * inset, -2 * inset});
  auto& image = icon.AddComponent<Image>();
  image.SetTexture(std::move(texture));
  image.color = color;
  // Touches must reach the tile underneath, which is the button's target graphic.
  image.raycastTarget = false;
  return image;
}

// A square tool button in the tools row, `x` from the left edge; its fader lets the preview
// take it out of reach.
struct Tool {
  // These pointers own nothing; they refer to the node and components that MakeTool has just added
  // to the scene.
  Node* node;
  Button* button;
  Image* icon;
  // Used for the overlay and background tools. The hint tool is faded through the group on
  // HintControls instead, so its counter goes with it.
  CanvasGroup* fade;
};
Tool MakeTool(Node& row, const char* name, float x, TexturePtr icon) {
  Node& node = FromTopLeft(row, name, {x, kTool / 2}, {kTool, kTool});
  auto& tile = Rounded(node, 32, kControlTile);
  auto& button = node.AddComponent<Button>();
  button.targetGraphic = &tile;
  Image& image = IconImage(node, std::move(icon), 14);
  return {&node, &button, &image, &node.AddComponent<CanvasGroup>()};
}

// A round badge on the top-right corner of a tool.
Node& Badge(Node& tool, const char* name) {
  Node& badge = tool.AddChild(name);
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetSizeDelta({58, 58});
  badge.SetAnchoredPosition({-6, -6});
  auto& disc = Rounded(badge, 29, kGold);
  disc.raycastTarget = false;
  return badge;
}

// Handed to the chooser as its swatch template, so its signature must fit
// backgroundButtonTemplate. No size is set here, because the grid in MakeChooser lays out cells of
// 150 by 150.
GameplaceBackgroundElement& MakeSwatch(Node& parent) {
  Node& swatch = parent.AddChild("Background Button");
  auto& tile = swatch.AddComponent<Image>();
  tile.SetSprite(RoundedImage::RoundedSprite(36));
  tile.type = Image::Type::Sliced;
  auto& button = swatch.AddComponent<Button>();
  button.targetGraphic = &tile;
  // The ring sits just outside the swatch, so a light swatch still shows it.
  Node& mark = swatch.AddChild("Selected");
  mark.StretchToParent();
  // A positive delta makes the stretched ring 28 units larger than the swatch, so it reaches 14
  // past each edge.
  mark.SetSizeDelta({28, 28});
  auto& ring = mark.AddComponent<Image>();
  ring.SetTexture(SandboxToolIcons::Ring(180, 0.05f));
  ring.color = kGold;
  ring.raycastTarget = false;
  auto& element = swatch.AddComponent<GameplaceBackgroundElement>();
  element.button = &button;
  element.selectorObj = &mark;
  return element;
}

GameplaceBackgroundPopup& MakeChooser(Node& screen) {
  Node& node = screen.AddChild("BackgroundPopup");
  node.SetActive(false);  // swatches are made when it is first opened, with its references set
  node.StretchToParent();
  node.AddComponent<Image>().color = Color{0, 0, 0, 0.55f};  // the backdrop takes stray touches
  Node& panel = node.AddChild("Panel");
  panel.SetSizeDelta({880, 700});
  Rounded(panel, 48, kPanel);

  Node& title = panel.AddChild("Title");
  title.SetAnchors({0, 1}, {1, 1});
  title.SetPivot({0.5f, 1});
  title.SetSizeDelta({0, 120});
  title.SetAnchoredPosition({0, -30});
  Label(title, 56, kInk, true);
  title.AddComponent<LocalizedLabel>().SetEntry(kTable, "background_title");

  Node& content = panel.AddChild("Content");
  // Room for four columns and two rows of 150 with gaps of 44, which is 732 by 344. Keep it in
  // step with the grid's cell size, spacing and column count below.
  content.SetSizeDelta({4 * 150 + 3 * 44, 2 * 150 + 44});
  content.SetAnchoredPosition({0, 10});
  auto& grid = content.AddComponent<GridLayoutGroup>();
  grid.cellSize = {150, 150};
  grid.spacing = {44, 44};
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 4;
  grid.childAlignment = TextAnchor::MiddleCenter;

  Node& close = panel.AddChild("CloseButton");
  close.SetAnchors({0.5f, 0}, {0.5f, 0});
  close.SetPivot({0.5f, 0});
  close.SetSizeDelta({360, 110});
  close.SetAnchoredPosition({0, 40});
  auto& closeTile = Rounded(close, 55, kGold);
  auto& closeButton = close.AddComponent<Button>();
  closeButton.targetGraphic = &closeTile;
  Node& closeText = close.AddChild("Text");
  closeText.StretchToParent();
  Label(closeText, 44, kInk, true);
  closeText.AddComponent<LocalizedLabel>().SetEntry(kTable, "close");

  auto& popup = node.AddComponent<GameplaceBackgroundPopup>();
  popup.panel = &panel;
  popup.content = &content;
  popup.backgroundButtonTemplate = MakeSwatch;
  // The button lies inside the popup's own node, so the captured reference and the button belong
  // to the same part of the scene.
  closeButton.onClick.AddListener([&popup] { popup.Close(); });
  return popup;
}

void MakeToast(Node& screen) {
  Node& toast = screen.AddChild("Toast");
  toast.SetAnchors({0.5f, 0}, {0.5f, 0});
  toast.SetPivot({0.5f, 0});
  toast.SetSizeDelta({960, 120});
  toast.SetAnchoredPosition({0, 60});
  auto& back = Rounded(toast, 40, Color{0.1f, 0.1f, 0.12f, 0.92f});
  back.raycastTarget = false;
  Node& message = toast.AddChild("Message");
  message.StretchToParent();
  Label(message, 42, Color::White(), false);
  toast.AddComponent<Toast>();
  toast.AddComponent<AboveBottomInset>();
  toast.SetActive(false);
}

// Makes the full picture for both the overlay and the preview. The difficulty itself is the value
// given to SetRadius, so the rounding changes with it.
RoundedImage& WholePicture(Node& node, TexturePtr picture, int difficulty) {
  RoundedImage& image = RoundedImage::Create(node, 150);
  image.SetRadius(static_cast<float>(difficulty));
  image.SetTexture(std::move(picture));
  // Neither part may take touches, or a picture laid over the board would catch those meant for
  // it. Each pointer is checked before use.
  if (image.mask) image.mask->raycastTarget = false;
  if (image.image) image.image->raycastTarget = false;
  return image;
}

}  // namespace

// The board's controller, area, boardContent and tray must be set before this call. Nodes are
// added in an order that matters, because sibling indexes are read from the board area as the
// layers go in.
SandboxTools BuildPlayTools(Node& screen, Node& toolsParent, const BoardScene& board, TexturePtr picture,
                            int difficulty, PopupManager* popups) {
  SandboxTools tools;
  GameplaceController& controller = *board.controller;
  screen.AddComponent<GameplaceBackgroundImage>();

  Node& row = toolsParent.AddChild("Tools");
  row.SetAnchors({0.5f, 1}, {0.5f, 1});
  row.SetPivot({0.5f, 1});
  row.SetSizeDelta({PlayLayout::kColumnWidth, kTool});
  row.SetAnchoredPosition({0, -PlayLayout::kToolsTop});
  tools.row = &row;
  // Just above the board, so layers the screen adds over the board (pause) cover the tools too.
  if (&toolsParent == board.area->Parent()) row.SetSiblingIndex(board.area->SiblingIndex() + 1);

  // Left: the background chooser and the hint counter.
  Tool background = MakeTool(row, "BackgroundButton", 120, SandboxToolIcons::Palette(96));
  tools.background = &background.node->AddComponent<GameplaceBackgroundButton>();
  tools.background->button = background.button;
  // The hint controls, which the preview takes out of reach together.
  Node& hintControls = row.AddChild("HintControls");
  hintControls.StretchToParent();
  CanvasGroup& hintFade = hintControls.AddComponent<CanvasGroup>();
  // The counter is 150 wide around x = 290, so it spans 215 to 365 in the row. Its children count
  // from its own left edge: the bulb's 30 lies at 245 in the row.
  Node& counter = FromTopLeft(hintControls, "HintCount", {290, kTool / 2}, {150, kTool});
  Node& bulb = FromTopLeft(counter, "Bulb", {30, kTool / 2}, {64, 64});
  bulb.AddComponent<Image>().SetTexture(SandboxToolIcons::Bulb(64));
  bulb.GetComponent<Image>()->color = kGold;
  bulb.GetComponent<Image>()->raycastTarget = false;
  Node& count = FromTopLeft(counter, "Count", {100, kTool / 2}, {90, kTool});
  Label(count, 52, Color::White(), true).SetAlignment(TextAnchor::MiddleLeft);
  tools.hintCount = &count.AddComponent<HintText>();

  // Right: preview, overlay and hint.
  Tool preview = MakeTool(row, "PreviewButton", 680, SandboxToolIcons::Eye(96));
  Tool overlay = MakeTool(row, "OverlayButton", 820, SandboxToolIcons::OutlineOff(96));
  // Made under hintControls, not row, so that one fader covers it and the counter. Its x still
  // counts from the row's left edge, because hintControls is stretched over the whole row.
  Tool hint = MakeTool(hintControls, "HintButton", 960, SandboxToolIcons::Bulb(96));

  auto& hintButton = hint.node->AddComponent<HintButton>();
  hintButton.button = hint.button;
  Node& amount = Badge(*hint.node, "Amount");
  Node& amountText = amount.AddChild("Text");
  amountText.StretchToParent();
  hintButton.hintAmountText = &Label(amountText, 34, kInk, true);
  hintButton.amountObj = &amount;
  // Both badges sit on the same corner of the tool, so if both were active this one, added later,
  // would cover the amount.
  Node& add = Badge(*hint.node, "Add");
  IconImage(add, SandboxToolIcons::Plus(48), 8, kInk);
  hintButton.addObj = &add;
  tools.hint = &hintButton;

  // The outline overlay lies over the empty cells and under the pieces, and moves with the zoom.
  Node& overlayNode = board.boardContent->AddChild("OutlineOverlay");
  overlayNode.StretchToParent();
  // Without an OverlayPieces node the overlay keeps the place AddChild gave it.
  if (Node* cells = board.boardContent->Find("OverlayPieces")) overlayNode.SetSiblingIndex(cells->SiblingIndex() + 1);
  // The picture handle is copied here, not moved, because the preview below needs the same
  // texture.
  RoundedImage& overlayPicture = WholePicture(overlayNode, picture, difficulty);
  if (overlayPicture.image) overlayPicture.image->color = Color{1, 1, 1, 0.5f};
  overlayNode.SetActive(false);
  auto& overlayButton = overlay.node->AddComponent<OverlayButton>();
  overlayButton.button = overlay.button;
  overlayButton.activeTex = SandboxToolIcons::OutlineOn(96);
  // Reuses the OutlineOff texture already on the icon instead of drawing it twice; read it before
  // anything swaps the icon's texture.
  overlayButton.inactiveTex = overlay.icon->MainTexture();
  overlayButton.iconImage = overlay.icon;
  overlayButton.overlayImage = &overlayPicture;
  tools.overlay = &overlayButton;

  // The preview takes the board's place.
  Node& previewNode = screen.AddChild("Preview");
  previewNode.SetAnchors({0.5f, 1}, {0.5f, 1});
  previewNode.SetPivot({0.5f, 1});
  previewNode.SetSizeDelta({kBoardSize, kBoardSize});
  previewNode.SetAnchoredPosition({0, -PlayLayout::kBoardTop});
  // If the tools row shares this parent, it was put at this index earlier; inserting the preview
  // here pushes it up, giving the order board, preview, tools.
  previewNode.SetSiblingIndex(board.area->SiblingIndex() + 1);
  RoundedImage& previewPicture = WholePicture(previewNode, picture, difficulty);
  previewNode.SetActive(false);
  auto& previewButton = preview.node->AddComponent<PreviewButton>();
  previewButton.button = preview.button;
  previewButton.previewImage = &previewPicture;
  previewButton.bottomBar = &board.tray->node();
  previewButton.board = board.boardView;
  // The preview tool's own fader is not among these three, so its button stays in reach while the
  // others are taken away.
  previewButton.hintFade = &hintFade;
  previewButton.overlayFade = overlay.fade;
  previewButton.backgroundFade = background.fade;
  tools.preview = &previewButton;

  controller.hintButton = &hintButton;
  controller.overlayButton = &overlayButton;
  controller.previewButton = &previewButton;

  tools.overlayPicture = &overlayPicture;
  tools.previewPicture = &previewPicture;

  // Added after the tools row and the preview, so the chooser lies over them when it opens.
  tools.chooser = &MakeChooser(screen);
  if (popups) {
    popups->_backgroundPopup = tools.chooser;
  } else {
    screen.AddChild("Popups").AddComponent<PopupManager>()._backgroundPopup = tools.chooser;
    MakeToast(screen);
  }
  return tools;
}

// A ViewManager whose VictoryView is null counts as having no victory screen.
bool SceneHasVictoryScreen() {
  ViewManager* views = ViewManager::Instance();
  return views && views->VictoryView;
}

// Chains onto onCompleted: the earlier callback runs first, then the toast. Call it once per
// controller, since a second call would add a second toast. The rewards are copied now and do not
// follow a later change.
void AnnounceCompletion(GameplaceController& controller, int rewardCoin, int rewardStar) {
  auto previous = controller.onCompleted;
  controller.onCompleted = [previous, rewardCoin, rewardStar] {
    if (previous) previous();
    // Asked when the puzzle is finished, not when the callback is set, so a victory screen added
    // to the scene in between still suppresses the toast.
    if (SceneHasVictoryScreen()) return;  // its coin reward tells the player
    const Tovrin::Platform::LocalizedString message(kTable, "puzzle_complete");
    Toast::Show(message.GetLocalizedString(rewardCoin, rewardStar), 2.5f, false);
  };
}

// Passes the screen as the tools' parent too, and no registry, so BuildPlayTools makes a
// PopupManager and a toast under this screen.
SandboxTools BuildSandboxTools(Node& screen, const BoardScene& board, TexturePtr picture, int difficulty,
                               int rewardCoin, int rewardStar) {
  SandboxTools tools = BuildPlayTools(screen, screen, board, std::move(picture), difficulty, nullptr);
  AnnounceCompletion(*board.controller, rewardCoin, rewardStar);
  return tools;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
