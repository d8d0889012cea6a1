#pragma once
// The note shown before the system's tracking-consent prompt, where there is one: its one
// button closes it, and the prompt follows.
#include "shell/popups/ContinuePopup.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class RequestATTPopup : public ContinuePopup {};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
