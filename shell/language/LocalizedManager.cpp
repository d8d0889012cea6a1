#include "shell/language/LocalizedManager.h"

#include <string>

#include "shell/navigation/SceneInstance.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

LocalizedManager* LocalizedManager::Instance() { return SceneInstance<LocalizedManager>::Get(); }

void LocalizedManager::BindGameTexts() {
  const std::string table(kTable);
  receiveCoinSuccess.SetReference(table, "receive coin success");
  receiveHintSuccess.SetReference(table, "receive hint success");
  checkYourInternet.SetReference(table, "check your internet");
  imageSavedSuccess.SetReference(table, "image saved success");
  imageSavedFailed.SetReference(table, "image saved failed");
  wait.SetReference(table, "wait");
  free.SetReference(table, "free");
  notEnoughCoins.SetReference(table, "not enough coins");
  loadLeaderboardFailed.SetReference(table, "load leaderboard failed");
  watchAd.SetReference(table, "watch ad");
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
