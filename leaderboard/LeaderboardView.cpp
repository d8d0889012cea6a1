/*
 * Closes the leaderboard screen with a slide to the right, either from the back button or when a
 * list calls CloseLeaderboard after a failed load.
 */
#include "leaderboard/LeaderboardView.h"

#include "platform/widgets/Button.h"
#include "shell/navigation/MoveTransition.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void LeaderboardView::Start() {
  if (backButton) backButton->onClick.AddListener([this] { CloseLeaderboard(); });
}

void LeaderboardView::CloseLeaderboard() { MoveTransition::Close(MoveTransitionType::Right, *this, nullptr, true); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
