#include "app/PlayBoard.h"

#include "app/SandboxHintOffer.h"
#include "app/SandboxIcons.h"
#include "app/ScenePalette.h"
#include "app/ScenePlacing.h"
#include "game/board/BoardCorners.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/RoundedImage.h"
#include "game/play/PlayScreenFitting.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

using namespace PanelPalette;

Node& TopBar(Node& parent) {
  Node& bar = parent.AddChild("TopBar");
  bar.SetAnchors({0.5f, 1}, {0.5f, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({PlayLayout::kColumnWidth, PlayLayout::kTopBarHeight});
  bar.SetAnchoredPosition({0, -PlayLayout::kTopBarTop});
  return bar;
}

}  // namespace

PlayBoard BuildPlayBoard(Node& screen, Node& top, TexturePtr picture, int difficulty, PopupManager* popups) {
  PlayBoard play;
  play.board = BuildBoardScene(screen);
  GameplaceController& controller = *play.board.controller;
  play.board.rootImage->SetRadius(static_cast<float>(difficulty));

  // Top bar: the pause button and the progress bar.
  Node& bar = TopBar(top);
  play.topBar = &bar;
  Node& pause = bar.AddChild("PauseButton");
  pause.SetAnchors({0, 0.5f}, {0, 0.5f});
  pause.SetSizeDelta({150, 150});
  pause.SetAnchoredPosition({120, 0});
  auto& pauseTile = Rounded(pause, 40, kControlTile);
  Node& pauseIcon = pause.AddChild("Icon");
  pauseIcon.StretchToParent();
  auto& icon = pauseIcon.AddComponent<Image>();
  icon.SetTexture(SandboxIcons::Pause(96));
  icon.raycastTarget = false;
  auto& pauseButton = pause.AddComponent<Button>();
  pauseButton.targetGraphic = &pauseTile;
  play.pause = &pause;
  play.pauseButton = &pauseButton;

  Node& track = bar.AddChild("ProgressTrack");
  track.SetAnchors({0, 0.5f}, {1, 0.5f});
  track.SetSizeDelta({-320, 36});
  track.SetAnchoredPosition({100, 0});
  auto& trackImage = Rounded(track, 18, Color{0, 0, 0, 0.3f});
  trackImage.raycastTarget = false;
  Node& fill = track.AddChild("Fill");
  fill.StretchToParent();
  auto& fillImage = fill.AddComponent<Image>();
  fillImage.type = Image::Type::Filled;
  fillImage.fillMethod = Image::FillMethod::Horizontal;
  fillImage.fillAmount = 0;
  fillImage.color = kGold;
  fillImage.raycastTarget = false;
  controller.progressBar = &fillImage;
  play.progressFill = &fillImage;

  play.tools = BuildPlayTools(screen, top, play.board, std::move(picture), difficulty, popups);
  // The cells are square: outside the picture's rounded corners the screen's background shows,
  // over the cells and the outline, under the pieces lying on the board.
  if (play.board.rootImage->mask) {
    Node& corners = play.board.boardContent->AddChild("Corners");
    corners.StretchToParent();
    if (Node* placed = play.board.boardContent->Find("PlacedPieces")) corners.SetSiblingIndex(placed->SiblingIndex());
    BoardCorners::Create(corners, *play.board.rootImage->mask);
  }
  // Over the aids: the mid-game offer and the loading overlay of its ad.
  WireMidGameOffer(screen, controller);

  // Everything was placed in the phone's column; from here on it follows this screen.
  auto& fitting = screen.AddComponent<PlayScreenFitting>();
  using Band = PlayScreenFitting::Band;
  fitting.Follow(bar, Band::Top);
  fitting.Follow(*play.tools.row, Band::Top);
  fitting.Follow(*play.board.boardView, Band::Board);
  fitting.Follow(play.tools.previewPicture->node(), Band::Board);
  if (Node* offer = screen.Find("EarnHints")) fitting.Follow(*offer, Band::Board);  // at the board's top-right corner
  fitting.Follow(*play.board.controller->boundaryTrans, Band::Bottom);
  fitting.Follow(play.board.tray->node(), Band::Bottom, PlayScreenFitting::Span::SafeWidth);
  play.fitting = &fitting;
  return play;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
