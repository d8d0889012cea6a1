// The main scene's structure, top to bottom:
//   Game
//     Managers   view and popup registries, sound, texts, ads, start-up
//     Screens    full screens of layer 0: the main screen with its tabs (the first screen),
//                the collection and puzzle detail screens, credits, the loading screen, the
//                play screen, the victory screen (its heart and other-puzzle row are the menus'),
//                the leaderboard
//     Popups     popups over every screen: pause, loading overlay; the toast on top
#include "app/GameScene.h"

#include "app/DeviceServices.h"
#include "app/DownloadScene.h"
#include "app/EconomyScene.h"
#include "app/LeaderboardScreen.h"
#include "app/PlayScreens.h"
#include "app/ProceduralArt.h"
#include "game/PieceManager.h"
#include "game/PlacedPieceType.h"
#include "app/MenuScreens.h"
#include "screens/detail/PuzzleDetailView.h"
#include "screens/discover/CollectionDetailView.h"
#include "screens/discover/LastPlayedPuzzlePanel.h"
#include "screens/main/BottomNavigationBar.h"
#include "game/board/RoundedImage.h"
#include "game/loading/LoadingPuzzleView.h"
#include "game/play/GameplaceView.h"
#include "game/play/PausePopup.h"
#include "game/victory/VictoryView.h"
#include "shell/navigation/MoveTransition.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/widgets/text/Text.h"
#include "app/ServicesScene.h"
#include "services/TrackingConsentStep.h"
#include "services/notification/NotificationPermissionStep.h"
#include "shell/audio/GameSounds.h"
#include "shell/fitting/AboveBottomInset.h"
#include "shell/language/LocalizedManager.h"
#include "shell/navigation/ViewManager.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/LoadingRollingEffect.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Toast.h"
#include "shell/startup/AppStarter.h"
#include "shell/startup/SceneLoad.h"


namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// What the steps build, handed from one to the next.
struct GameSceneParts {
  WeakRef<Node> root;
  WeakRef<Node> replaced;
  Node* managers = nullptr;
  Node* screens = nullptr;
  Node* popupLayer = nullptr;
  Node* toastLayer = nullptr;
  ViewManager* views = nullptr;
  PopupManager* popups = nullptr;
  MenuScreens menus;
};

Node& Stretched(Node& parent, const char* name) {
  Node& n = parent.AddChild(name);
  n.StretchToParent();
  return n;
}

void BuildManagers(GameSceneParts& parts) {
  Node& managers = Stretched(*parts.root.Get(), "Managers");
  parts.managers = &managers;
  parts.views = &managers.AddChild("ViewManager").AddComponent<ViewManager>();
  parts.popups = &managers.AddChild("PopupManager").AddComponent<PopupManager>();
  AddGameAudioManager(managers);
  managers.AddChild("LocalizedManager").AddComponent<LocalizedManager>().BindGameTexts();
  BuildAdsOwner(managers);
  auto& starter = managers.AddChild("AppStarter").AddComponent<AppStarter>();
  starter.trackingConsentStep = [](std::function<void(bool)> done) { TrackingConsentStep::CheckRequestATT(std::move(done)); };
  starter.notificationStep = [](const std::string& code, AppStarter::Continue done) {
    NotificationPermissionStep::CheckRequestNotification(code, [done = std::move(done)](bool) { if (done) done(); });
  };
  parts.screens = &Stretched(*parts.root.Get(), "Screens");
  parts.popupLayer = &Stretched(*parts.root.Get(), "Popups");
  // Its own layer over the popups: an opening popup goes last among them, and a toast raised
  // from inside one must still be read above its dim.
  parts.toastLayer = &Stretched(*parts.root.Get(), "Toasts");
}

void BuildFirstScreen(GameSceneParts& parts) {
  parts.menus = BuildMenuScreens(*parts.screens, *parts.popupLayer, *parts.views, *parts.popups, nullptr);
  AddDetailDownloadButtons(*parts.menus.puzzleDetail);
  AddDetailShareButton(*parts.menus.puzzleDetail);
}

void BuildLoading(GameSceneParts& parts) {
  parts.views->LoadingPuzzleView = &BuildLoadingScreen(*parts.screens);
  // The detail screen and the last-played panel open it.
  parts.menus.puzzleDetail->loadingView = parts.views->LoadingPuzzleView;
  parts.menus.lastPlayed->loadingView = parts.views->LoadingPuzzleView;
}

void BuildPlay(GameSceneParts& parts) { parts.views->GameplaceView = &BuildPlayScreen(*parts.screens, *parts.popups, *parts.menus.main); }

// The piece shapes every board needs are decoded here, behind the loader, rather than in the
// frame a first board is set up. Board outlines are decoded in the background when shown.
void WarmPieceShapes(GameSceneParts&) {
  for (int32_t value : kAllPieceTypeValues) {
    PieceManager::GetFillTexture(static_cast<PlacedPieceType>(value));
    PieceManager::GetDrawnFillTexture(static_cast<PlacedPieceType>(value));
    PieceManager::GetShadowTexture(static_cast<PlacedPieceType>(value));
  }
}

// The leaderboard's button sits on the discover tab's title row, at its right end.
void BuildLeaderboard(GameSceneParts& parts) {
  LeaderboardScreenParts leaderboard = BuildLeaderboardScreen(*parts.screens, *parts.popupLayer, 0);
  parts.views->LeaderboardView = &leaderboard.view;
  parts.popups->_usernamePopup = &leaderboard.namePopup;
  Node& titleRow = *parts.menus.discover->node().Find("Title");
  AddLeaderboardButton(titleRow, leaderboard.view);
  titleRow.Find("LeaderboardButton")->SetAnchoredPosition({0, -15});
}

void BuildVictory(GameSceneParts& parts) {
  VictoryView& victory = BuildVictoryView(*parts.screens);
  AddVictoryDownloadButtons(victory);
  AddVictoryShareButton(victory);
  parts.views->VictoryView = &victory;
  // Back leaves to the main screen.
  WeakRef<VictoryView> self(&victory);
  WeakRef<View> home(parts.menus.main);
  victory.openMainView = [self, home] {
    if (VictoryView* view = self.Get()) MoveTransition::Close(MoveTransitionType::Right, *view, home.Get(), nullptr, true);
  };
}

void BuildPopups(GameSceneParts& parts) {
  Node& layer = *parts.popupLayer;
  parts.popups->_pausePopup = &BuildPausePopup(layer, *parts.menus.main);
  // Under the loading overlay, which covers them while an ad is asked for.
  BuildEconomyPopups(layer, *parts.popups);
  BuildServicesPopups(layer, *parts.popups);  // the notification note, the other games
  BuildDownloadImagePopup(layer, *parts.popups);

  Node& loading = Stretched(layer, "LoadingPopup");
  loading.AddComponent<Image>().color = Color{0.05f, 0.06f, 0.1f, 0.75f};
  Node& spinner = loading.AddChild("Indicator");
  spinner.SetSizeDelta({160, 160});
  auto& ring = spinner.AddComponent<Image>();
  ring.SetTexture(ProceduralArt::Ring(160, 18));
  ring.color = Color::FromHex("#F2C14E");
  ring.raycastTarget = false;
  spinner.AddComponent<LoadingRollingEffect>().rolling = &spinner;
  parts.popups->_loadingPopup = &loading.AddComponent<LoadingPopup>();
  loading.SetActive(false);

  Node& toast = parts.toastLayer->AddChild("Toast");
  toast.SetAnchors({0.5f, 0}, {0.5f, 0});
  toast.SetPivot({0.5f, 0});
  toast.SetSizeDelta({960, 140});
  toast.SetAnchoredPosition({0, 90});
  auto& back = toast.AddComponent<Image>();
  back.SetSprite(RoundedImage::RoundedSprite(40));
  back.type = Image::Type::Sliced;
  back.color = Color{0.1f, 0.1f, 0.12f, 0.92f};
  back.raycastTarget = false;
  Node& message = Stretched(toast, "Message");
  message.SetSizeDelta({-60, 0});
  auto& text = message.AddComponent<Text>();
  text.SetFontSize(40);
  text.color = Color::White();
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.raycastTarget = false;
  toast.AddComponent<Toast>();
  toast.AddComponent<AboveBottomInset>();
  toast.SetActive(false);
}

}  // namespace

std::shared_ptr<SceneLoad> LoadGameScene(Node& parent, Node* replaced) {
  auto parts = std::make_shared<GameSceneParts>();
  Node& root = parent.AddChild("Game");
  root.StretchToParent();
  root.SetActive(false);  // nothing in it wakes before activation
  parts->root = WeakRef<Node>(&root);
  if (replaced) parts->replaced = WeakRef<Node>(replaced);

  auto step = [parts](void (*build)(GameSceneParts&)) {
    return [parts, build] {
      if (parts->root.Get()) build(*parts);
    };
  };
  std::vector<SceneLoad::Step> steps{step(BuildManagers), step(BuildFirstScreen), step(BuildLoading),
                                     step(BuildPlay), step(BuildVictory), step(BuildLeaderboard), step(BuildPopups),
                                     step(WarmPieceShapes)};
  return SceneLoad::Start("Game", std::move(steps), [parts] {
    Node* game = parts->root.Get();
    if (!game) return;
    game->SetActive(true);
    if (Node* loader = parts->replaced.Get())
      if (auto* engine = EngineCore::CurrentOrNull()) engine->QueueDestroy(*loader);
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
