/*
 * Builds the node trees of the loading screen, the play screen and the pause popup, and hands each
 * one back as the component that drives it. Each builder adds nodes, hangs widgets on them and
 * stores pointers to those widgets in the view or popup, then leaves the tree inactive until it is
 * opened. The play screen takes its board from BuildPlayBoard and sets two callbacks on the
 * board's controller. Pausing goes from there to the pause popup in the popup registry, and
 * finishing leads to a toast and a delayed return to the home view.
 */
#include "app/PlayScreens.h"

#include "app/PlayBoard.h"
#include "app/SceneLabels.h"
#include "app/ScenePalette.h"
#include "app/ScenePlacing.h"
#include "game/DifficultyManager.h"
#include "game/board/GameplaceController.h"
#include "game/board/InQueueList.h"
#include "game/board/RoundedImage.h"
#include "game/loading/LoadingPuzzleView.h"
#include "game/play/GameplaceView.h"
#include "game/play/PauseButton.h"
#include "game/play/PlayScreenFitting.h"
#include "game/play/PausePopup.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/localization/LocalizedString.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "services/GameAnalytics.h"
#include "shell/audio/AudioButtonListener.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/ViewManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
using namespace PanelPalette;

// Labels built here look their keys up in this table; the completion toast uses "Board Tools"
// instead.
constexpr const char* kTable = LoadingPuzzleView::kTextTable;
const Color kQuiet = Color::FromHex("#E4E1D8");
constexpr float kBackAfterFinishing = 3.0f;          // real seconds, while no victory screen exists

// The whole picture where the board will be, with rounded corners, in the phone's column.
RoundedImage& BoardPicture(Node& parent, const char* name) {
  // Anchor and pivot both sit at the top centre, so the y position counts down from the parent's
  // top edge.
  Node& n = parent.AddChild(name);
  n.SetAnchors({0.5f, 1}, {0.5f, 1});
  n.SetPivot({0.5f, 1});
  n.SetSizeDelta({kBoardSize, kBoardSize});
  n.SetAnchoredPosition({0, -PlayLayout::kBoardTop});
  RoundedImage& image = RoundedImage::Create(n, 150);
  // The picture must not take touches meant for what lies under it. Either part may be null.
  if (image.mask) image.mask->raycastTarget = false;
  if (image.image) image.image->raycastTarget = false;
  return image;
}

// Builds a wide button whose lower edge is `y` above the panel's bottom. Only look, sound and text
// are set here; the click is left to the popup that receives the returned button.
Button& PanelButton(Node& panel, const char* name, const char* key, float y, Color color, Color ink) {
  Node& n = panel.AddChild(name);
  n.SetAnchors({0.5f, 0}, {0.5f, 0});
  n.SetPivot({0.5f, 0});
  n.SetSizeDelta({600, 130});
  n.SetAnchoredPosition({0, y});
  // 65 is half the height of 130, so the ends are full half circles.
  auto& tile = Rounded(n, 65, color);
  auto& button = n.AddComponent<Button>();
  button.targetGraphic = &tile;
  n.AddComponent<AudioButtonListener>();
  Node& text = n.AddChild("Text");
  text.StretchToParent();
  Label(text, 50, ink, true);
  text.AddComponent<LocalizedLabel>().SetEntry(kTable, key);
  return button;
}

}  // namespace

LoadingPuzzleView& BuildLoadingScreen(Node& screens) {
  Node& screen = screens.AddChild("LoadingPuzzle");
  screen.StretchToParent();
  screen.AddComponent<Image>().color = kPlayBackground;
  auto& view = screen.AddComponent<LoadingPuzzleView>();
  view.puzzleImage = &BoardPicture(screen, "PuzzleImage");
  // The play screen's LoadingPicture follows the same band, which keeps both pictures in the same
  // place when one screen replaces the other.
  screen.AddComponent<PlayScreenFitting>().Follow(view.puzzleImage->node(), PlayLayout::Band::Board);
  screen.SetActive(false);
  return view;
}

// The order matters: `top` must exist before BuildPlayBoard fills it, and the board's nodes must
// exist before the view can point at them.
GameplaceView& BuildPlayScreen(Node& screens, PopupManager& popups, View& home) {
  Node& screen = screens.AddChild("Gameplace");
  screen.StretchToParent();
  screen.AddComponent<Image>().color = kPlayBackground;  // the board's background image recolours it
  Node& top = screen.AddChild("Top");
  top.StretchToParent();
  PlayBoard play = BuildPlayBoard(screen, top, nullptr, 6, &popups);
  // Top was added before the board, so it has to be moved past the board area to lie over it.
  top.SetSiblingIndex(play.board.area->SiblingIndex() + 1);
  auto& view = screen.AddComponent<GameplaceView>();
  GameplaceController& controller = *play.board.controller;
  view.controller = &controller;
  view.progressFill = play.progressFill;
  // Separate groups let the top bar, the board and the tray fade independently of one another.
  view.topBarFade = &top.AddComponent<CanvasGroup>();
  view.boardFade = &play.board.boardView->AddComponent<CanvasGroup>();
  view.piecesScrollFade = &play.board.tray->node().AddComponent<CanvasGroup>();
  view.previewImage = &BoardPicture(screen, "LoadingPicture");
  // Placed right after Top, so that it covers the board while it is shown.
  view.previewImage->node().SetSiblingIndex(top.SiblingIndex() + 1);
  play.fitting->Follow(view.previewImage->node(), PlayLayout::Band::Board);
  view.imagesToRounded = {play.board.rootImage, play.tools.overlayPicture, play.tools.previewPicture,
                          view.previewImage};
  play.pause->AddComponent<PauseButton>().button = play.pauseButton;
  play.pause->AddComponent<AudioButtonListener>();

  // The popup is looked up at each pause rather than captured, so this screen can be built before
  // the popup. Without a registry or a popup nothing opens.
  controller.openPausePopup = [](std::function<void()> onQuit, std::function<void()> onResume, double playingTime) {
    PopupManager* registry = PopupManager::Instance();
    if (PausePopup* pause = registry ? registry->PausePopup() : nullptr)
      pause->Open(std::move(onQuit), std::move(onResume), playingTime);
  };
  // The callbacks below may run after either view is gone, so they hold weak references and test
  // them on each use.
  WeakRef<GameplaceView> viewRef(&view);
  WeakRef<View> homeRef(&home);
  // Logs the finished puzzle, shows the rewards for its size and schedules the way back. It does
  // nothing once a victory view is registered, which leaves the ending to that view.
  controller.onCompleted = [viewRef, homeRef] {
    auto* views = ViewManager::Instance();
    GameplaceView* play = viewRef.Get();
    if (!play || !play->controller || (views && views->VictoryView)) return;
    if (const auto& progress = play->controller->ProgressData()) GameAnalytics::LogCompletePuzzle(*progress);
    const int size = play->controller->Size();
    const Tovrin::Platform::LocalizedString message("Board Tools", "puzzle_complete");
    Toast::Show(message.GetLocalizedString(DifficultyManager::GetBonusCoinAmount(size),
                                           DifficultyManager::GetBonusStarAmount(size)),
                2.5f, false);
    // The checks are repeated after the wait, because the player may have left the screen or begun
    // another puzzle by then. Only a screen that is still active with a finished board is closed.
    Tweens::DelayedCall(kBackAfterFinishing, [viewRef, homeRef] {
      GameplaceView* screen = viewRef.Get();
      View* back = homeRef.Get();
      if (screen && back && screen->node().ActiveInHierarchy() && screen->controller &&
          screen->controller->IsFinished()) {
        screen->controller->OnQuit();
        MoveTransition::Close(MoveTransitionType::Left, *screen, back, nullptr, true);
      }
    }, true)->SetLifeToken(play->LifeToken());
  };
  screen.SetActive(false);
  return view;
}

// The panel is 820 high and filled from both ends. From the top, the title takes 50 to 180, the
// time label 200 to 270 and the time 270 to 380. From the bottom, quit takes 60 to 190 and resume
// 220 to 350, which leaves 90 free in the middle.
PausePopup& BuildPausePopup(Node& popupLayer, View& quitTo) {
  Node& node = popupLayer.AddChild("PausePopup");
  node.StretchToParent();
  // Added before the panel so that it lies behind it; taps outside the panel land on this button.
  Node& backdrop = node.AddChild("Background");
  backdrop.StretchToParent();
  auto& dim = backdrop.AddComponent<Image>();
  dim.color = kVeil;
  auto& backdropButton = backdrop.AddComponent<Button>();
  backdropButton.targetGraphic = &dim;
  backdropButton.pressedColor = Color::White();  // the backdrop does not flash when tapped

  Node& panel = node.AddChild("Panel");
  panel.SetSizeDelta({860, 820});
  Rounded(panel, 56, kPanel);

  Node& title = panel.AddChild("Title");
  // The anchors span the panel's width, so a width delta of 0 means exactly as wide as the panel.
  title.SetAnchors({0, 1}, {1, 1});
  title.SetPivot({0.5f, 1});
  title.SetSizeDelta({0, 130});
  title.SetAnchoredPosition({0, -50});
  Label(title, 70, kInk, true);
  title.AddComponent<LocalizedLabel>().SetEntry(kTable, "paused");

  Node& timeLabel = panel.AddChild("PlayingTimeLabel");
  timeLabel.SetAnchors({0, 1}, {1, 1});
  timeLabel.SetPivot({0.5f, 1});
  timeLabel.SetSizeDelta({0, 70});
  timeLabel.SetAnchoredPosition({0, -200});
  Label(timeLabel, 40, Color::FromHex("#6B7080"), false);
  timeLabel.AddComponent<LocalizedLabel>().SetEntry(kTable, "playing_time");
  Node& time = panel.AddChild("PlayingTime");
  time.SetAnchors({0, 1}, {1, 1});
  time.SetPivot({0.5f, 1});
  time.SetSizeDelta({0, 110});
  time.SetAnchoredPosition({0, -270});
  // No text or key is set here, unlike the label above it; the popup gets this Text through
  // `playtime`.
  Text& playtime = Label(time, 84, kInk, true);

  Button& resume = PanelButton(panel, "ResumeButton", "resume", 220, kGold, kInk);
  Button& quit = PanelButton(panel, "QuitButton", "quit", 60, kQuiet, kInk);

  Node& x = panel.AddChild("XButton");
  x.SetAnchors({1, 1}, {1, 1});
  x.SetSizeDelta({110, 110});
  x.SetAnchoredPosition({-70, -70});
  auto& xTile = Rounded(x, 55, kQuiet);
  auto& xButton = x.AddComponent<Button>();
  xButton.targetGraphic = &xTile;
  x.AddComponent<AudioButtonListener>();
  Node& xText = x.AddChild("Text");
  xText.StretchToParent();
  Label(xText, 60, kInk, true).SetText("\xC3\x97");  // ×

  auto& popup = node.AddComponent<PausePopup>();
  // Panel and backdrop have their own groups, so they can fade separately.
  popup.popup = &panel.AddComponent<CanvasGroup>();
  popup.backgroundFade = &backdrop.AddComponent<CanvasGroup>();
  popup.playtime = &playtime;
  popup.quitButton = &quit;
  popup.resumeButton = &resume;
  popup.xButton = &xButton;
  popup.backgroundButton = &backdropButton;
  popup.quitToView = &quitTo;
  node.SetActive(false);
  return popup;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
