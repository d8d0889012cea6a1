#pragma once
// The earn-hints offer shown during play: the board starts its counting when a puzzle is set
// up and stops it when the puzzle is finished. Implemented by the offer's widget.
namespace QuirraStudios::QuirraJigsawPuzzle {

class IEarnHintsOffer {
 public:
  virtual ~IEarnHintsOffer() = default;
  virtual void StartCounting() = 0;
  virtual void StopCounting() = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
