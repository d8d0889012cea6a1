#pragma once
// The leaderboard in the screens corner of the showcase: its screen and name popup, a button
// on the demo's home screen that opens it, and a few switches to try it with (stars, offline).
#include <cstdint>

namespace Tovrin::Engine {
class Node;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class LoadingPopup;
class View;

void AddLeaderboardDemo(Tovrin::Engine::Node& demo, Tovrin::Engine::Node& screens, Tovrin::Engine::Node& popups,
                        View& home, LoadingPopup& loading, std::int32_t layer);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
