#pragma once
// The in-play offer: a minute after a board is set up, once an ad is ready while the board is
// being played, a pulsing "+4" button stays up for 15 s with a draining ring; pressing it shows
// a rewarded ad worth 4 hints. At most one offer per board set-up.
#include <cstdint>

#include "game/board/IEarnHintsOffer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class Button;
class Image;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class RequestEarnHintsWhenPlayingButton : public Tovrin::Engine::Component, public IEarnHintsOffer {
 public:
  static constexpr float kTryShowSeconds = 3.0f;

  // --- set with the scene ---
  Tovrin::Engine::Button* button = nullptr;  // hidden unless offered
  int32_t rewardHintAmount = 4;
  Tovrin::Engine::Text* addText = nullptr;
  Tovrin::Engine::Image* fillCounter = nullptr;
  float counterToWatchAdSeconds = 15;
  float counterToOpenButtonSeconds = 60;  // real time

  void StartCounting() override;
  void StopCounting() override;
  void ShowAd();
  bool IsOffered() const;

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Tovrin::Engine::Routine TryShow();
  void Show();
  void Hide();
  void CancelCounter();
  void CancelPulse();

  Tovrin::Engine::TweenPtr buttonAnim;
  Tovrin::Engine::TweenPtr counterAnim;
  uint32_t m_setup = 0;         // counts board set-ups, so one offer's ad pays only into its own
  uint32_t m_rewardedSetup = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
