#pragma once
// The menus' icons, made in code: white, anti-aliased, tinted where they are used.
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::MenuArt {

Tovrin::Engine::TexturePtr Heart(int size);
Tovrin::Engine::TexturePtr HeartOutline(int size);
Tovrin::Engine::TexturePtr Check(int size);
Tovrin::Engine::TexturePtr Star(int size);
Tovrin::Engine::TexturePtr Coin(int size);
Tovrin::Engine::TexturePtr Gear(int size);
Tovrin::Engine::TexturePtr Grid(int size);     // collections
Tovrin::Engine::TexturePtr Compass(int size);  // discover
Tovrin::Engine::TexturePtr Cross(int size);
Tovrin::Engine::TexturePtr BackArrow(int size);
Tovrin::Engine::TexturePtr Disc(int size);
// A vertical fade from transparent (top) to opaque (bottom), for captions over pictures.
Tovrin::Engine::TexturePtr BottomShade(int height);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::MenuArt
