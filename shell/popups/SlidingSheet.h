#pragma once
// The sheets that slide up from one screen height below their place over a dimmed background,
// and back down (the language sheet, the other games). `popup` is a screen-sized rectangle
// (anchors min = max) holding the sheet at its bottom.
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class Image;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle::SlidingSheet {

inline constexpr float kOpenDuration = 0.5f;
inline constexpr float kCloseDuration = 0.4f;
inline constexpr float kDimmedOpacity = 0.4f;

// Switches `owner` on, puts `popup` below the screen, stops `current`, then slides the sheet in
// (out-quint) while the background dims. Returns the new tween.
Tovrin::Engine::TweenPtr Open(Tovrin::Engine::Component& owner, Tovrin::Engine::Node* popup,
                              Tovrin::Engine::Image* background, const Tovrin::Engine::TweenPtr& current);
// Stops `current`, slides the sheet back below the screen while the background clears, then
// switches `owner` off.
Tovrin::Engine::TweenPtr Close(Tovrin::Engine::Component& owner, Tovrin::Engine::Node* popup,
                               Tovrin::Engine::Image* background, const Tovrin::Engine::TweenPtr& current);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SlidingSheet
