/*
 * Offers one number of hints by two routes, a rewarded ad or coins. Awake wires both buttons,
 * while OnEnable refreshes the texts and starts the wait for an ad. Both routes go through Wallet
 * and end by closing the popup, the ad route from callbacks and the coin route at once.
 */
#include "economy/GetHintPopup.h"

#include <string>

#include "ads/RewardedAdPlacement.h"
#include "economy/RewardedAds.h"
#include "economy/Wallet.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/text/Text.h"
#include "services/GameAnalytics.h"
#include "shell/language/LocalizedManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void GetHintPopup::Awake() {
  WeakRef<GetHintPopup> self(this);
  if (watchadButton)
    watchadButton->onClick.AddListener([self] {
      if (auto* popup = self.Get()) popup->WatchAd();
    });
  if (coinButton)
    coinButton->onClick.AddListener([self] {
      if (auto* popup = self.Get()) popup->PayCoins();
    });
}

void GetHintPopup::OnEnable() {
  if (localizeString) {
    localizeString->stringReference.SetArguments(std::to_string(hintGetFromWatchAds));
    localizeString->RefreshString();
  }
  if (coinConsumeText) coinConsumeText->SetText(std::to_string(coinToGetHint));
  StartRoutine(CheckAd());
}

// WatchAd leaves the button disabled and this routine is what enables it again, so an opening
// starts in the waiting state and leaves it once an ad is found.
Routine GetHintPopup::CheckAd() {
  if (watchadButton) watchadButton->SetInteractable(false);
  if (uiShiny) uiShiny->SetActive(false);
  LocalizedManager::ShowOn(watchadText, &LocalizedManager::Wait);
  while (!IsRewardedAdAvailable()) co_await Seconds{kAdCheckSeconds};
  if (watchadButton) watchadButton->SetInteractable(true);
  if (uiShiny) uiShiny->SetActive(true);
  LocalizedManager::ShowOn(watchadText, &LocalizedManager::WatchAd);
}

void GetHintPopup::WatchAd() {
  if (watchadButton) watchadButton->SetInteractable(false);  // one request per press
  WeakRef<GetHintPopup> self(this);
  auto close = [self] {
    if (auto* popup = self.Get(); popup && popup->node().ActiveSelf()) popup->Close();
  };
  auto* placement = RewardedAd();
  // Without a placement there is no ad to call back, so the popup has to be closed here.
  if (!placement) {
    close();
    return;
  }
  // Copied, so the reward can be paid even if the popup is gone by then.
  const int32_t hints = hintGetFromWatchAds;
  placement->ShowAd([hints] { Wallet::GrantHints(hints, &GameAnalytics::LogWatchAdViaRequestHintPopup); }, close,
                    kRewardedShowDelay);
}

void GetHintPopup::PayCoins() {
  Wallet::BuyHints(hintGetFromWatchAds, coinToGetHint);
  // Closes whether or not the purchase went through; BuyHints shows the toast for either outcome.
  Close();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
