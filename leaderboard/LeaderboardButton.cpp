/*
 * Opens the leaderboard screen on a press, provided the network is reachable; otherwise a toast
 * says so and nothing opens.
 */
#include "leaderboard/LeaderboardButton.h"

#include "leaderboard/LeaderboardTexts.h"
#include "leaderboard/LeaderboardView.h"
#include "platform/engine/Log.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "shell/navigation/MoveTransition.h"
#include "shell/navigation/ViewManager.h"
#include "shell/popups/Toast.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void LeaderboardButton::Start() {
  // Without a button from the scene, the one on this component's own node is used; with neither,
  // presses are not heard.
  if (!button) button = node().GetComponent<Tovrin::Engine::Button>();
  if (button) button->onClick.AddListener([this] { OnPressed(); });
}

void LeaderboardButton::OnPressed() {
  if (!Tovrin::Platform::Services::Http().IsReachable()) {
    Toast::Show(LeaderboardTexts::CheckYourInternet(), kOfflineToastSeconds, true);
    return;
  }
  // A local copy, so falling back to the ViewManager's screen leaves the field as the scene set
  // it.
  LeaderboardView* view = leaderboardView;
  if (!view)
    if (ViewManager* views = ViewManager::Instance()) view = views->LeaderboardView;
  if (!view) {
    Tovrin::Log::Error("[LeaderboardButton] no leaderboard screen in the scene");
    return;
  }
  MoveTransition::Open(MoveTransitionType::Right, *view, nullptr, true);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
