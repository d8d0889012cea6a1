#pragma once
// Offers `coin` coins for a rewarded ad (the free coin pack opens it with 70).
#include <cstdint>

#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
class LocalizedLabel;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class GetCoinPopup : public NormalPopup {
 public:
  // --- set with the scene ---
  Tovrin::Engine::LocalizedLabel* localizedString = nullptr;  // its one argument is the amount
  Tovrin::Engine::Button* watchAdButton = nullptr;

  void SetCoin(int32_t coin);
  // With an ad ready and an amount above 0, shows the ad; otherwise nothing happens.
  void WatchAd();
  int32_t Coin() const { return coin; }

 protected:
  void Start() override;

 private:
  int32_t coin = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
