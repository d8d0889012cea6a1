#pragma once
// Steps both screen transitions share.
#include <string_view>

namespace QuirraStudios::QuirraJigsawPuzzle {

class View;
class TransferDictionary;

namespace TransitionSupport {

// Refuses (with the log line) a transition between screens of different layers.
bool SameLayer(std::string_view transition, const View& openView, const View* closeView);
// Activates the opened screen and hands it the values, before anything moves.
void ActivateAndTransfer(View& openView, View* sender, const TransferDictionary* data);
// Draws openView directly above closeView when they are siblings.
void PlaceAbove(View& openView, const View* closeView);
void SetInteractable(View* view, bool interactable);
// Completes at once whatever slide or fade is still running, so its end (which switches screens
// on and off and makes them interactable) cannot undo the transition being set up.
void EndRunningTransitions();

}  // namespace TransitionSupport
}  // namespace QuirraStudios::QuirraJigsawPuzzle
