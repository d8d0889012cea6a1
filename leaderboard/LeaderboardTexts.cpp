#include "leaderboard/LeaderboardTexts.h"

#include <memory>

#include "shell/language/LocalizedManager.h"

namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardTexts {
namespace {

// The scene's handles; without a LocalizedManager in the scene, the same entries.
const LocalizedManager& Handles() {
  if (const LocalizedManager* texts = LocalizedManager::Instance()) return *texts;
  static const auto unbound = [] {
    auto texts = std::make_unique<LocalizedManager>();
    texts->BindGameTexts();
    return texts;
  }();
  return *unbound;
}

}  // namespace

std::string CheckYourInternet() { return Handles().CheckYourInternet().GetLocalizedString(); }
std::string LoadLeaderboardFailed() { return Handles().LoadLeaderboardFailed().GetLocalizedString(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardTexts
