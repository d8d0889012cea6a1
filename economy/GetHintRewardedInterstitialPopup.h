#pragma once
// The mid-game offer on a long, slow game: "you have solved N%", 4 hints for a rewarded
// interstitial ad that starts after a countdown of 5 … 0, one second each.
#include <cstdint>

#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
class LocalizedLabel;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class GetHintRewardedInterstitialPopup : public NormalPopup {
 public:
  // --- set with the scene ---
  int32_t counter = 5;
  int32_t hint = 4;
  Tovrin::Engine::LocalizedLabel* titleText = nullptr;        // variable "percent"
  Tovrin::Engine::LocalizedLabel* introText = nullptr;        // variable "hint"
  Tovrin::Engine::LocalizedLabel* videoStartInText = nullptr; // variable "counter"
  Tovrin::Engine::Text* addText = nullptr;
  Tovrin::Engine::Button* noThanksButton = nullptr;

  void SetPercent(int32_t percent);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Tovrin::Engine::Routine Countdown();
  void OnUserEarnedReward();
  void OnContinue();
  uint32_t m_opening = 0;
  uint32_t m_rewardedOpening = 0;  // the opening whose ad has paid (one reward per ad)
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
