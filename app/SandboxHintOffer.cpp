#include "app/SandboxHintOffer.h"

#include "app/DownloadScene.h"
#include "app/EconomyScene.h"
#include "app/ScenePalette.h"
#include "app/ScenePlacing.h"
#include "game/board/GameplaceController.h"
#include "game/board/RoundedImage.h"
#include "game/victory/VictoryView.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "shell/navigation/ViewManager.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/LoadingRollingEffect.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// The veil under which an ad is requested (found by the ads owner's placements).
void BuildLoadingOverlay(Node& screen) {
  if (LoadingPopup::Instance()) return;
  Node& veil = screen.AddChild("Loading");
  veil.StretchToParent();
  veil.AddComponent<Image>().color = Color{0.05f, 0.06f, 0.1f, 0.7f};
  Node& spinner = veil.AddChild("Indicator");
  spinner.SetSizeDelta({140, 140});
  Rounded(spinner, 30, PanelPalette::kAccent).raycastTarget = false;
  spinner.AddComponent<LoadingRollingEffect>().rolling = &spinner;
  veil.AddComponent<LoadingPopup>();
  veil.SetActive(false);
}

bool IsWithin(const Node& node, const Node& ancestor) {
  for (const Node* n = &node; n; n = n->Parent())
    if (n == &ancestor) return true;
  return false;
}

}  // namespace

void WireMidGameOffer(Node& screen, GameplaceController& controller) {
  WireBoardEconomy(screen, controller);
  PopupManager* popups = PopupManager::Instance();
  if (!popups || !IsWithin(popups->node(), screen)) return;  // the scene builds its own
  if (!ViewManager::Instance()) {
    // The sandbox's victory screen lies over its board.
    Node& views = screen.AddChild("Views");
    views.StretchToParent();
    VictoryView& victory = BuildVictoryView(views);
    AddVictoryDownloadButtons(victory);
    views.AddComponent<ViewManager>().VictoryView = &victory;
  }
  if (!popups->GetHintPopup()) BuildEconomyPopups(screen, *popups);
  if (!popups->DownloadImagePopup()) BuildDownloadImagePopup(screen, *popups);
  BuildLoadingOverlay(screen);
  // Toasts stay in front: a reward's toast shows while its popup closes.
  if (Node* toast = screen.Find("Toast")) toast->SetAsLastSibling();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
