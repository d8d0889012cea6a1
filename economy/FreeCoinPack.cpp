/*
 * Gates a button on a rewarded ad being ready: enabling the component starts a polling routine,
 * and a press hands the coin amount to the popup, which requests the ad and grants the coins.
 */
#include "economy/FreeCoinPack.h"

#include "economy/GetCoinPopup.h"
#include "economy/RewardedAds.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "shell/language/LocalizedManager.h"
#include "shell/popups/PopupManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void FreeCoinPack::Start() {
  if (!getButton) return;
  getButton->onClick.AddListener([] {
    PopupManager* popups = PopupManager::Instance();
    GetCoinPopup* popup = popups ? popups->GetCoinPopup() : nullptr;
    if (!popup) return;
    // Set before Open, because the popup ignores its ad button while its amount is 0.
    popup->SetCoin(kCoins);
    popup->Open();
  });
}

void FreeCoinPack::OnEnable() { StartRoutine(CheckAd()); }

// The first success ends the polling and leaves the button enabled; GetCoinPopup::WatchAd checks
// for an ad again when pressed.
Routine FreeCoinPack::CheckAd() {
  if (getButton) getButton->SetInteractable(false);
  LocalizedManager::ShowOn(buttonText, &LocalizedManager::Wait);
  while (!IsRewardedAdAvailable()) co_await Seconds{kAdCheckSeconds};
  if (getButton) getButton->SetInteractable(true);
  LocalizedManager::ShowOn(buttonText, &LocalizedManager::Free);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
