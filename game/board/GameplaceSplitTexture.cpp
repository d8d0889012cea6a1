#include "game/board/GameplaceController.h"
#include "game/PieceTextureCutter.h"
#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using Tovrin::Engine::NextFrame;
using Tovrin::Engine::Routine;

namespace {
constexpr int kPiecesPerFrame = 5;
}

Routine GameplaceController::SplitTexture(Tovrin::Engine::TexturePtr texture, int size, std::vector<bool> mark,
                                          SplitCallback callback) {
  std::vector<PlacedPieceData> pieces;
  // The whole picture is read back once; the copy lives only until its pixels are taken.
  Tovrin::Engine::TexturePtr readable = texture ? texture->MakeReadableCopy() : nullptr;
  co_await NextFrame();

  Tovrin::PixelBuffer picture;
  if (readable && readable->Pixels()) picture = *readable->Pixels();
  else Tovrin::Log::Error("SplitTexture: the picture has no readable pixels; pieces are cut transparent");
  if (readable) readable->Release();
  readable.reset();

  const int count = size * size;
  for (int i = 0; i < count; ++i) {
    if (i < static_cast<int>(mark.size()) && mark[i]) continue;  // solved: no piece, no wait
    if (i % kPiecesPerFrame == 0) co_await NextFrame();
    pieces.push_back(CutPieceTexture(picture, size, i));
  }

  co_await NextFrame();
  if (callback) callback(std::move(pieces));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
