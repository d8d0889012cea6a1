#pragma once
// CPU-readable copies of pictures, for the code that needs their pixels (cutting, the watermark
// blend, saving and sharing).
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class Texture2DHelper {
 public:
  // A new picture of the same size, 8-bit RGBA, readable by the CPU, read back from the GPU when
  // the source has no CPU copy. The engine's pictures have no mipmaps. Null when the source is
  // null, released or cannot be read back.
  static Tovrin::Engine::TexturePtr CreateReadableTexture(const Tovrin::Engine::TexturePtr& source);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
