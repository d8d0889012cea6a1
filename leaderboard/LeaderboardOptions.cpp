/*
 * Switches between the two boards. Both toggles and ResetOptions lead to Show, which hides one
 * list, activates and loads the other, and plays the click sound, so each enabling also loads the
 * monthly board and clicks.
 */
#include "leaderboard/LeaderboardOptions.h"

#include "leaderboard/LeaderboardListBase.h"
#include "platform/engine/Node.h"
#include "platform/widgets/Toggle.h"
#include "shell/audio/AudioManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void LeaderboardOptions::Awake() {
  if (monthlyToggle) monthlyToggle->onValueChanged.AddListener([this](bool on) { OnMonthlyToggle(on); });
  if (alltimeToggle) alltimeToggle->onValueChanged.AddListener([this](bool on) { OnAlltimeToggle(on); });
}

void LeaderboardOptions::OnEnable() { ResetOptions(); }

void LeaderboardOptions::ResetOptions() {
  OnMonthlyToggle(true);
  // Without notifying, because the board has just been loaded and a notification would load it
  // again.
  if (monthlyToggle) monthlyToggle->SetIsOnWithoutNotify(true);
}

void LeaderboardOptions::OnMonthlyToggle(bool isOn) {
  // A switch-off is ignored: the other toggle's switch-on swaps the boards.
  if (isOn) Show(monthlyLeaderboard, alltimeLeaderboard);
}

void LeaderboardOptions::OnAlltimeToggle(bool isOn) {
  if (isOn) Show(alltimeLeaderboard, monthlyLeaderboard);
}

void LeaderboardOptions::Show(LeaderboardListBase* shown, LeaderboardListBase* hidden) {
  if (hidden) hidden->node().SetActive(false);
  if (shown) {
    shown->node().SetActive(true);
    shown->LoadLeaderboard();
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Click);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
