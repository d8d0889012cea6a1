// Cutting a 1024 x 1024 picture into 400 pieces (difficulty 20), the compute only
// (no frame waits), next to a plain copy of the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "game/PieceCutter.h"
#include "game/PieceOfPicture.h"
#include "platform/engine/Texture.h"

namespace Game = QuirraStudios::QuirraJigsawPuzzle;

namespace {

constexpr int kSide = 1024;
constexpr int kSize = 20;

const Tovrin::PixelBuffer& Picture() {
  static const Tovrin::PixelBuffer picture = [] {
    Tovrin::PixelBuffer p(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) p.At(x, y) = {uint8_t(x), uint8_t(y), uint8_t(x + y), 255};
    return p;
  }();
  return picture;
}

size_t PieceBytes() {
  size_t bytes = 0;
  for (int i = 0; i < kSize * kSize; ++i) {
    const auto span = Game::GetPieceSpan(kSide, kSide, kSize, i, Game::PieceTypeAt(i / kSize, i % kSize, kSize));
    bytes += static_cast<size_t>(span.width) * span.height * sizeof(Tovrin::Rgba32);
  }
  return bytes;
}

void BM_CutPiecePixels400(benchmark::State& state) {
  const Tovrin::PixelBuffer& picture = Picture();
  for (auto _ : state) {
    for (int i = 0; i < kSize * kSize; ++i) benchmark::DoNotOptimize(Game::CutPiecePixels(picture, kSize, i));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PieceBytes()));
}
BENCHMARK(BM_CutPiecePixels400)->Unit(benchmark::kMillisecond);

// The pieces as the game makes them: regions of the one shared picture, no pixels copied.
void BM_PiecesOfPicture400(benchmark::State& state) {
  const auto picture = Tovrin::Engine::Texture::FromPixels(Picture());
  for (auto _ : state) {
    for (int i = 0; i < kSize * kSize; ++i) benchmark::DoNotOptimize(Game::PieceOfPicture(picture, kSize, i));
  }
}
BENCHMARK(BM_PiecesOfPicture400)->Unit(benchmark::kMillisecond);

// The floor: copying the same bytes into freshly allocated buffers of the same count.
void BM_PlainCopySameBytes(benchmark::State& state) {
  const size_t total = PieceBytes();
  const size_t perPiece = total / (kSize * kSize);
  const auto* source = reinterpret_cast<const unsigned char*>(Picture().pixels.data());
  const size_t sourceBytes = Picture().pixels.size() * sizeof(Tovrin::Rgba32);
  for (auto _ : state) {
    for (int i = 0; i < kSize * kSize; ++i) {
      std::vector<unsigned char> piece(perPiece);
      std::memcpy(piece.data(), source + (i * perPiece) % (sourceBytes - perPiece), perPiece);
      benchmark::DoNotOptimize(piece.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}
BENCHMARK(BM_PlainCopySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
