#include "game/board/GameplaceController.h"
#include "game/PieceOfPicture.h"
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
  // The pieces are composed from the picture's CPU pixels whenever they are drawn at a new
  // size: a picture that lives on the GPU only is read back once, into the copy they share.
  Tovrin::Engine::TexturePtr readable = texture && texture->IsReadable() ? texture : nullptr;
  if (texture && !readable) readable = texture->MakeReadableCopy();
  co_await NextFrame();

  if (!readable || !readable->Pixels()) {
    Tovrin::Log::Error("SplitTexture: the picture has no readable pixels; the pieces show nothing");
    readable.reset();
  }

  const int count = size * size;
  for (int i = 0; i < count; ++i) {
    if (i < static_cast<int>(mark.size()) && mark[i]) continue;  // solved: no piece, no wait
    if (i % kPiecesPerFrame == 0) co_await NextFrame();
    pieces.push_back(PieceOfPicture(readable, size, i));
  }

  co_await NextFrame();
  if (callback) callback(std::move(pieces));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
