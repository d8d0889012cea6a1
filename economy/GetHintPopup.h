#pragma once
// Opened by the hint button when the wallet has no hints: 3 hints for a rewarded ad, or for
// 45 coins. The ad button is usable only once an ad is ready.
#include <cstdint>

#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
class LocalizedLabel;
class Node;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class GetHintPopup : public NormalPopup {
 public:
  static constexpr float kAdCheckSeconds = 2.0f;

  // --- set with the scene ---
  Tovrin::Engine::LocalizedLabel* localizeString = nullptr;  // the offer; its argument is the hint count
  Tovrin::Engine::Button* watchadButton = nullptr;
  Tovrin::Engine::Node* uiShiny = nullptr;  // the shine on the ad button, on while an ad is ready
  Tovrin::Engine::LocalizedLabel* watchadText = nullptr;
  Tovrin::Engine::Button* coinButton = nullptr;
  Tovrin::Engine::Text* coinConsumeText = nullptr;
  int32_t hintGetFromWatchAds = 3;
  int32_t coinToGetHint = 45;

  void WatchAd();
  void PayCoins();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Tovrin::Engine::Routine CheckAd();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
