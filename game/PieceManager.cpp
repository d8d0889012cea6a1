#include "game/PieceManager.h"

#include <map>
#include <string>

#include "content/BuiltInContent.h"
#include "game/ShapeImageLoader.h"
#include "platform/engine/Log.h"
#include "platform/engine/EngineCore.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Tovrin::Engine::EngineCore;
using Tovrin::Engine::TexturePtr;

// The shape caches only grow while the engine lives; a missing image is cached as an empty
// one like any other. Outlines are held only while something shows them. They belong to the
// engine, which lets them go before its renderer.
struct ShapeCaches {
  std::map<int32_t, TexturePtr> fill, drawnFill, shadow;
  std::map<int, std::weak_ptr<Tovrin::Engine::Texture>> outlines;
};

// Drawn only, never read: the GPU copy is all they keep.
TexturePtr Drawn(TexturePtr texture) {
  if (texture && !texture->IsEmpty()) texture->Upload();
  return texture;
}

// Half the size, each pixel the opacity-weighted mean of four.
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

// A white shape at half the side, each opacity the mean of four; kept as coverage.
TexturePtr HalvedShape(const TexturePtr& shape) {
  const Tovrin::Engine::AlphaView alpha = shape ? shape->ReadAlpha() : Tovrin::Engine::AlphaView{};
  if (alpha.Empty() || alpha.width < 2 || alpha.height < 2) return shape;
  Tovrin::PixelBuffer half(alpha.width / 2, alpha.height / 2);
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      const int sum = alpha.At(2 * x, 2 * y) + alpha.At(2 * x + 1, 2 * y) + alpha.At(2 * x, 2 * y + 1) +
                      alpha.At(2 * x + 1, 2 * y + 1);
      half.At(x, y) = {255, 255, 255, static_cast<uint8_t>((sum + 2) / 4)};
    }
  TexturePtr out = Tovrin::Engine::Texture::FromPixels(std::move(half));
  out->bilinear = shape->bilinear;
  out->KeepCoverageOnly();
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

TexturePtr PieceManager::GetDrawnFillTexture(PlacedPieceType type) {
  return Cached(&ShapeCaches::drawnFill, ToInt(type), [&] { return HalvedShape(GetFillTexture(type)); });
}

TexturePtr PieceManager::GetShadowTexture(PlacedPieceType type) {
  // Halved twice: a quarter of the packaged side (128 of 512) still draws a smooth soft shadow
  // at the largest a piece is shown, for a sixteenth of the memory.
  return Cached(&ShapeCaches::shadow, ToInt(type), [&] {
    return Drawn(Halved(Halved(LoadShapeImage("ImageData/Shadows/shadowshapes_" + std::to_string(ToInt(type))))));
  });
}

TexturePtr PieceManager::GetPuzzlesVectorBoardTexture(int difficulty) {
  // Shown on the detail screen, one or two at a time, and about 4 MB each: decoded on a worker
  // when first asked (the picture appears a few frames later), read by the masks that clip it
  // (so never uploaded), and let go once nothing shows it.
  const std::string name = "ImageData/FullBoards/boardvectors_" + std::to_string(difficulty);
  auto load = [&] {
    TexturePtr outline = BuiltInContent::LoadTextureInBackground(name);
    if (outline) return outline;
    Tovrin::Log::Warning("shape image {} is missing or unreadable; using an empty image", name);
    return Tovrin::Engine::Texture::Create(0, 0);
  };
  EngineCore* engine = EngineCore::CurrentOrNull();
  if (!engine) return load();
  std::weak_ptr<Tovrin::Engine::Texture>& kept = engine->Keep<ShapeCaches>().outlines[difficulty];
  TexturePtr outline = kept.lock();
  if (!outline || outline->IsReleased()) kept = outline = load();
  return outline;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
