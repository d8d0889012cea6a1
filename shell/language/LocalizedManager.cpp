/*
 * Gives code a single place to fetch localised messages, each a handle that pairs the shared table
 * with a key. BindGameTexts must have set the handles before their texts can be found. Instance
 * looks the manager up through SceneInstance on each call and keeps no pointer here.
 */
#include "shell/language/LocalizedManager.h"

#include <string>

#include "platform/widgets/localization/LocalizedLabel.h"
#include "shell/navigation/SceneInstance.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

LocalizedManager* LocalizedManager::Instance() { return SceneInstance<LocalizedManager>::Get(); }

// Taking a pointer to the getter spares callers from finding the instance and checking it for
// null. The label is refreshed after its reference is replaced so that it shows the new text.
void LocalizedManager::ShowOn(Tovrin::Engine::LocalizedLabel* label, const LocalizedString& (LocalizedManager::*text)() const) {
  LocalizedManager* texts = Instance();
  if (!label || !texts) return;
  label->stringReference = (texts->*text)();
  label->RefreshString();
}

void LocalizedManager::BindGameTexts() {
  const std::string table(kTable);
  // The keys are looked up as written, so a renamed table entry must be renamed here as well.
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
