#pragma once
// The fade transition for bottom tabs and for entering the play screen: the screen being left
// dims briefly, then the new screen fades in while growing from 92 % to full size.
namespace QuirraStudios::QuirraJigsawPuzzle {

class View;
class TransferDictionary;

class TopLevelTransition {
 public:
  static constexpr const char* kTag = "topleveltransition";
  static constexpr float kDimDuration = 0.09f;
  static constexpr float kDimOpacity = 0.6f;
  static constexpr float kShowDuration = 0.21f;
  static constexpr float kStartScale = 0.92f;

  // Opens over the current screen of openView's layer, even when that is openView itself.
  static void Open(View& openView, const TransferDictionary* data, bool inactiveCloseView);
  static void Open(View& openView, View* closeView, const TransferDictionary* data, bool inactiveCloseView);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
