#include "game/PieceManager.h"

#include <map>
#include <string>

#include "game/ShapeImageLoader.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Tovrin::Engine::TexturePtr;

// The three caches only grow; a missing image is cached as an empty one like any other.
template <typename Key>
TexturePtr Cached(std::map<Key, TexturePtr>& cache, Key key, const std::string& path) {
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, LoadShapeImage(path)).first;
  return found->second;
}

std::map<int32_t, TexturePtr>& FillShapes() {
  static std::map<int32_t, TexturePtr> cache;
  return cache;
}
std::map<int32_t, TexturePtr>& ShadowShapes() {
  static std::map<int32_t, TexturePtr> cache;
  return cache;
}
std::map<int, TexturePtr>& BoardOutlines() {
  static std::map<int, TexturePtr> cache;
  return cache;
}

}  // namespace

TexturePtr PieceManager::GetFillTexture(PlacedPieceType type) {
  return Cached(FillShapes(), ToInt(type), "ImageData/Pieces/fillshapes_" + std::to_string(ToInt(type)));
}

TexturePtr PieceManager::GetShadowTexture(PlacedPieceType type) {
  return Cached(ShadowShapes(), ToInt(type), "ImageData/Shadows/shadowshapes_" + std::to_string(ToInt(type)));
}

TexturePtr PieceManager::GetPuzzlesVectorBoardTexture(int difficulty) {
  return Cached(BoardOutlines(), difficulty, "ImageData/FullBoards/boardvectors_" + std::to_string(difficulty));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
