#pragma once
// The leaderboard screen and the player-name popup, as the main scene holds them: the screen
// under the screens' parent, the popup under the popups' parent, both inactive until opened.
#include <cstdint>

namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class LeaderboardView;
class LeaderboardOptions;
class UsernamePopup;

struct LeaderboardScreenParts {
  LeaderboardView& view;
  LeaderboardOptions& options;
  UsernamePopup& namePopup;
};

LeaderboardScreenParts BuildLeaderboardScreen(Tovrin::Engine::Node& screens, Tovrin::Engine::Node& popups,
                                              std::int32_t layer);

// A "Leaderboard" pill at the top right of a screen that opens the view (or, offline, says so).
void AddLeaderboardButton(Tovrin::Engine::Node& screen, LeaderboardView& view);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
