#include "leaderboard/LeaderboardTexts.h"

#include "platform/widgets/localization/LocalizationSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardTexts {

using Tovrin::Platform::LocalizationSystem;

std::string CheckYourInternet() { return LocalizationSystem::Instance().GetLocalizedString("UI Texts", "check your internet"); }

std::string LoadLeaderboardFailed() {
  return LocalizationSystem::Instance().GetLocalizedString("UI Texts", "load leaderboard failed");
}

std::string Get(std::string_view key) { return LocalizationSystem::Instance().GetLocalizedString(kTable, key); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle::LeaderboardTexts
