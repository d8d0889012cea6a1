#pragma once
// The victory coin reward: shows the coins just earned (already in the wallet), offers to
// triple them for a rewarded ad, then flies the amount into the wallet and names it in a toast.
// A plain object switched on to open and off to close; its faders are set with the scene.
#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class CoinsRewardPopup : public Tovrin::Engine::Component {
 public:
  static constexpr int32_t bonus = 3;
  static constexpr float kCloseDelay = 1.0f;  // real time, from the continue to the flight

  // --- set with the scene ---
  Tovrin::Engine::Button* claimButton = nullptr;
  Tovrin::Engine::Button* claimx3Button = nullptr;
  Tovrin::Engine::Text* coinText = nullptr;
  Tovrin::Engine::Text* addText = nullptr;
  Tovrin::Engine::CanvasGroup* popupFade = nullptr;  // the popup as a whole (its own object's when not set)
  Tovrin::Engine::CanvasGroup* claimFade = nullptr;
  Tovrin::Engine::CanvasGroup* claimx3Fade = nullptr;
  Tovrin::Engine::CanvasGroup* addTextFade = nullptr;
  // Told at each opening whether the tripling is offered, so the layout can close up around the
  // hidden button (it stays hidden for the whole opening).
  std::function<void(bool offered)> onTripleOffered;

  void OpenCoinReward(int32_t coinReward);

  int32_t CoinReward() const { return m_coinReward; }
  bool HasBonus() const { return m_hasBonus; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RequestTriple();
  void CloseAnimation();
  void OpenAnimation();
  void DelayedAnim();
  void StopSequence(bool complete);
  Tovrin::Engine::CanvasGroup& PopupFade();

  int32_t m_coinReward = 0;
  bool m_hasBonus = false;
  bool m_closing = false;     // a button has been used this opening: later presses do nothing
  uint32_t m_opening = 0;     // counts openings, so a late step of an earlier one changes nothing
  Tovrin::Engine::TweenPtr sequence;
  Tovrin::Engine::TweenPtr m_closeDelay;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
