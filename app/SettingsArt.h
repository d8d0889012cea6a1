#pragma once
// Shapes of the settings tab, made in code: white, anti-aliased, with nine-slice borders.
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::SettingsArt {

// Rounded at the top corners only, or at the bottom corners only; borders of `radius` pixels.
Tovrin::Engine::Sprite RoundedTop(int radius);
Tovrin::Engine::Sprite RoundedBottom(int radius);
// A filled circle, for a switch's knob.
Tovrin::Engine::TexturePtr Disc(int diameter);
// A right-pointing chevron, for a row that opens a sheet.
Tovrin::Engine::TexturePtr Chevron(int size);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SettingsArt
