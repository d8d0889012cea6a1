#pragma once
// The victory screen, opened by the board one second after a puzzle is finished. The board
// only needs it as a screen; it takes its values through IViewTransferData when it has them.
#include "shell/navigation/View.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class VictoryView : public View {};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
