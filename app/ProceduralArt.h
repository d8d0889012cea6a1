#pragma once
// Pictures made in code for the test scene, so it needs no files.
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::ProceduralArt {

// A rounded rectangle, white, anti-aliased; nine-slice borders of `radius` pixels (the board's
// rounded face, so menus, popups and the board round their corners alike).
Tovrin::Engine::Sprite RoundedRect(int radius);
// A soft landscape-like gradient with circles, size x size.
Tovrin::Engine::TexturePtr SunsetPicture(int size);
// A ring with a gap, for the spinning indicator.
Tovrin::Engine::TexturePtr Ring(int size, float thickness);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::ProceduralArt
