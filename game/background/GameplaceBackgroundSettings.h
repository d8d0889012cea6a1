#pragma once
// The palette of board backgrounds, authored in the resource "Gameplace Background Settings"
// (JSON: "backgrounds", a list of { "Id", "BackgroundColor", "Darker" } with colours written
// "#RRGGBB" or "#RRGGBBAA"). A missing or unreadable palette is one built-in colour.
#include <string_view>
#include <vector>

#include "game/background/GameplaceBackground.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct GameplaceBackgroundSettings {
  static constexpr std::string_view kResourceName = "Gameplace Background Settings";

  std::vector<GameplaceBackground> backgrounds;  // in the order they are offered; never empty

  // Reads the palette; entries that cannot be read are left out with a log line, and with none
  // left the palette is the built-in colour.
  static GameplaceBackgroundSettings Load(std::string_view resourceName = kResourceName);
  static GameplaceBackgroundSettings Parse(std::string_view text, std::string_view source);
  static GameplaceBackground BuiltIn();
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
