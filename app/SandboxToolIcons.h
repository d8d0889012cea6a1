#pragma once
// Icons for the sandbox's hint tools and background chooser, drawn in code (white on clear).
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::SandboxToolIcons {

Tovrin::Engine::TexturePtr Bulb(int size);           // the hint
Tovrin::Engine::TexturePtr OutlineOff(int size);     // a framed two-by-two grid
Tovrin::Engine::TexturePtr OutlineOn(int size);      // the same grid, filled
Tovrin::Engine::TexturePtr Eye(int size);            // the preview
Tovrin::Engine::TexturePtr Palette(int size);        // the background chooser
Tovrin::Engine::TexturePtr Plus(int size);           // the add badge
Tovrin::Engine::TexturePtr Ring(int size, float width);  // a rounded-square selection ring

}  // namespace QuirraStudios::QuirraJigsawPuzzle::SandboxToolIcons
