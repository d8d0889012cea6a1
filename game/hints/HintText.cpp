/*
 * Supplies the saved hint count as the counter's stored value.
 */
#include "game/hints/HintText.h"

#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

int32_t HintText::Stored() const { return SaveSystem::App().Hint; }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
