#pragma once
// Icons of the sharing, link and reminder buttons, drawn in code (white on clear, tinted by
// the image that shows them).
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::ServicesArt {

Tovrin::Engine::TexturePtr Share(int size);    // three joined dots
Tovrin::Engine::TexturePtr Mail(int size);     // an envelope
Tovrin::Engine::TexturePtr Bell(int size);     // a bell
Tovrin::Engine::TexturePtr Gamepad(int size);  // a game controller
Tovrin::Engine::TexturePtr Tile(int size, int kind);  // an advertised game's emblem: 0 grid, 1 tiles, 2 leaf

}  // namespace QuirraStudios::QuirraJigsawPuzzle::ServicesArt
