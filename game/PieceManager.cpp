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
  // Read by the masks and the board's darkness, so its pixels stay readable.
  return Cached(&ShapeCaches::fill, ToInt(type),
                [&] { return LoadShapeImage("ImageData/Pieces/fillshapes_" + std::to_string(ToInt(type))); });
}

TexturePtr PieceManager::GetShadowTexture(PlacedPieceType type) {
  return Cached(&ShapeCaches::shadow, ToInt(type), [&] {
    return Drawn(LoadShapeImage("ImageData/Shadows/shadowshapes_" + std::to_string(ToInt(type))));
  });
}

TexturePtr PieceManager::GetPuzzlesVectorBoardTexture(int difficulty) {
  return Cached(&ShapeCaches::outlines, difficulty, [&] {
    return Drawn(LoadShapeImage("ImageData/FullBoards/boardvectors_" + std::to_string(difficulty)));
  });
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
