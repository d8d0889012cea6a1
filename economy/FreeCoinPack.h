#pragma once
// The free coin pack: opens the coin popup with 70 coins, and is usable only while a rewarded
// ad is ready (its caption says "wait" until then).
#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Button;
class LocalizedLabel;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class FreeCoinPack : public Tovrin::Engine::Component {
 public:
  static constexpr int32_t kCoins = 70;
  static constexpr float kAdCheckSeconds = 2.0f;

  // --- set with the scene ---
  Tovrin::Engine::Button* getButton = nullptr;
  Tovrin::Engine::LocalizedLabel* buttonText = nullptr;
  std::function<void()> onUserEarnedReward;  // kept for the scene; the coin popup grants the coins

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  Tovrin::Engine::Routine CheckAd();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
