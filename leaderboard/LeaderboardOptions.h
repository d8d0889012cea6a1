#pragma once
// The two toggles over the two boards: switching one on shows its board and fetches it again.
// Every enabling (each opening of the screen) starts on this month's board.
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Toggle;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class LeaderboardListBase;

class LeaderboardOptions : public Tovrin::Engine::Component {
 public:
  // Set with the scene.
  Tovrin::Engine::Toggle* monthlyToggle = nullptr;
  Tovrin::Engine::Toggle* alltimeToggle = nullptr;
  LeaderboardListBase* monthlyLeaderboard = nullptr;
  LeaderboardListBase* alltimeLeaderboard = nullptr;

  // As if the monthly toggle had been switched on, then it is set on without notifying.
  void ResetOptions();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnMonthlyToggle(bool isOn);
  void OnAlltimeToggle(bool isOn);
  void Show(LeaderboardListBase* shown, LeaderboardListBase* hidden);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
