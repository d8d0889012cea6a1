#include "game/PieceManager.h"

#include <map>
#include <string>

#include "game/ShapeImageLoader.h"
#include "platform/engine/EngineCore.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Tovrin::Engine::EngineCore;
using Tovrin::Engine::TexturePtr;

// The three caches only grow while the engine lives; a missing image is cached as an empty
// one like any other. They belong to the engine, which lets them go before its renderer.
struct ShapeCaches {
  std::map<int32_t, TexturePtr> fill, shadow;
  std::map<int, TexturePtr> outlines;
};

// Drawn only, never read: the GPU copy is all they keep.
TexturePtr Drawn(TexturePtr texture) {
  if (texture && !texture->IsEmpty()) texture->Upload();
  return texture;
}

// Shadows are soft: at half their packaged size they look the same and keep a quarter of the memory.
TexturePtr Halved(TexturePtr texture) {
  const Tovrin::PixelBuffer* px = texture ? texture->Pixels() : nullptr;
  if (!px || px->width < 2 || px->height < 2) return texture;
  Tovrin::PixelBuffer half(px->width / 2, px->height / 2);
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      // Averaged with their opacity as weight, so the colour of clear pixels does not bleed in.
      int r = 0, g = 0, b = 0, a = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const Tovrin::Rgba32 p = px->At(2 * x + dx, 2 * y + dy);
          r += p.r * p.a;
          g += p.g * p.a;
          b += p.b * p.a;
          a += p.a;
        }
      auto channel = [&](int sum) { return static_cast<uint8_t>(a > 0 ? (sum + a / 2) / a : 0); };
      half.At(x, y) = {channel(r), channel(g), channel(b), static_cast<uint8_t>((a + 2) / 4)};
    }
  TexturePtr out = Tovrin::Engine::Texture::FromPixels(std::move(half));
  out->bilinear = texture->bilinear;
  return out;
}

template <typename Key, typename Load>
TexturePtr Cached(std::map<Key, TexturePtr> ShapeCaches::*cache, Key key, Load load) {
  EngineCore* engine = EngineCore::CurrentOrNull();
  if (!engine) return load();  // nothing to keep it for
  auto& map = engine->Keep<ShapeCaches>().*cache;
  auto found = map.find(key);
  if (found == map.end()) found = map.emplace(key, load()).first;
  return found->second;
}

}  // namespace

TexturePtr PieceManager::GetFillTexture(PlacedPieceType type) {
  // Read by the masks and the board's darkness: white shapes, so their opacity is all they keep.
  return Cached(&ShapeCaches::fill, ToInt(type), [&] {
    TexturePtr shape = LoadShapeImage("ImageData/Pieces/fillshapes_" + std::to_string(ToInt(type)));
    if (shape) shape->KeepCoverageOnly();
    return shape;
  });
}

TexturePtr PieceManager::GetShadowTexture(PlacedPieceType type) {
  return Cached(&ShapeCaches::shadow, ToInt(type), [&] {
    return Drawn(Halved(LoadShapeImage("ImageData/Shadows/shadowshapes_" + std::to_string(ToInt(type)))));
  });
}

TexturePtr PieceManager::GetPuzzlesVectorBoardTexture(int difficulty) {
  return Cached(&ShapeCaches::outlines, difficulty, [&] {
    return Drawn(LoadShapeImage("ImageData/FullBoards/boardvectors_" + std::to_string(difficulty)));
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
