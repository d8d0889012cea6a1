/*
 * Supplies the counter with the coin total held in the app record.
 */
#include "economy/CoinText.h"

#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

int32_t CoinText::Stored() const { return SaveSystem::App().Coin; }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
