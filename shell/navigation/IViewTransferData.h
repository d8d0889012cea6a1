#pragma once
// Implemented by screens that take values when they are opened. The transitions call it on
// the opened screen before anything moves.
namespace QuirraStudios::QuirraJigsawPuzzle {

class View;
class TransferDictionary;

class IViewTransferData {
 public:
  virtual ~IViewTransferData() = default;
  // sender: the screen being left (null when the layer had none). data: null when nothing was sent.
  virtual void OnViewTransferData(View* sender, const TransferDictionary* data) = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
