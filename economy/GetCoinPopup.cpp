/*
 * Turns an amount set by the opener into a coin grant: SetCoin stores and displays it, and a press
 * of the ad button requests a rewarded ad whose reward callback pays that amount into the wallet.
 */
#include "economy/GetCoinPopup.h"

#include <string>

#include "ads/RewardedAdPlacement.h"
#include "economy/RewardedAds.h"
#include "economy/Wallet.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "services/GameAnalytics.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void GetCoinPopup::Start() {
  WeakRef<GetCoinPopup> self(this);
  if (watchAdButton)
    watchAdButton->onClick.AddListener([self] {
      if (auto* popup = self.Get()) popup->WatchAd();
    });
}

void GetCoinPopup::SetCoin(int32_t amount) {
  coin = amount;
  if (!localizedString) return;
  localizedString->stringReference.SetArguments(std::to_string(coin));
  localizedString->RefreshString();
}

void GetCoinPopup::WatchAd() {
  auto* placement = RewardedAd();
  if (!placement || !placement->IsAdAvailable() || coin <= 0) return;
  WeakRef<GetCoinPopup> self(this);
  // The popup can be gone or closed before the ad calls back, so it is closed only if it still
  // exists and is active.
  auto close = [self] {
    if (auto* popup = self.Get(); popup && popup->node().ActiveSelf()) popup->Close();
  };
  // Captured by value, so the grant needs no live popup and a later SetCoin cannot change what
  // this ad pays.
  const int32_t amount = coin;
  placement->ShowAd([amount] { Wallet::GrantCoins(amount, &GameAnalytics::LogWatchAdViaRequestCoinPopup); }, close,
                    kRewardedShowDelay);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
