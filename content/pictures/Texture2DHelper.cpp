/*
 * Passes the copying on to the source picture and gives null for a null source.
 */
#include "content/pictures/Texture2DHelper.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

Tovrin::Engine::TexturePtr Texture2DHelper::CreateReadableTexture(const Tovrin::Engine::TexturePtr& source) {
  return source ? source->MakeReadableCopy() : nullptr;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
