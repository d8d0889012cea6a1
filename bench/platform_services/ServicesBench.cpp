// Costs the frame loop and the save path pay: picture decoding, JPEG encoding, a store flush
// and the encryption of a saved record.
#include "platform/services/Crypto.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Pictures.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

using namespace Tovrin;
using namespace Tovrin::Platform;

// The fixed seed gives every run the same picture, so timings compare between runs. Red and green
// ramp across and down, and the noise on red and blue keeps the codecs from working on a perfectly
// smooth gradient.
PixelBuffer PhotoLike(int side) {
  PixelBuffer picture(side, side);
  std::mt19937 random(7);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      picture.At(x, y) = Rgba32{static_cast<uint8_t>((x * 255) / side + random() % 16), static_cast<uint8_t>((y * 255) / side),
                                static_cast<uint8_t>(((x + y) * 127) / side + random() % 8), 255};
  return picture;
}

// The picture is made and encoded before the loop, so only decoding is timed. The benchmark
// argument is the side in pixels: 1024 means 1024 x 1024.
void DecodeJpeg(benchmark::State& state) {
  const auto bytes = *Pictures::EncodeJpeg(PhotoLike(static_cast<int>(state.range(0))), 90);
  // DoNotOptimize keeps the otherwise unused result alive, so the compiler cannot drop the call
  // being measured.
  for (auto _ : state) benchmark::DoNotOptimize(Pictures::DecodeJpeg(bytes));
  state.SetLabel(std::to_string(bytes.size() / 1024) + " KiB");
}
BENCHMARK(DecodeJpeg)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void EncodeJpeg(benchmark::State& state) {
  const auto picture = PhotoLike(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Pictures::EncodeJpeg(picture, 90));
}
BENCHMARK(EncodeJpeg)->Arg(2048)->Unit(benchmark::kMillisecond);

void DecodePng(benchmark::State& state) {
  const auto bytes = *Pictures::EncodePng(PhotoLike(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(Pictures::DecodePng(bytes));
}
BENCHMARK(DecodePng)->Arg(1024)->Unit(benchmark::kMillisecond);

// One save: a board snapshot of a few KiB replaced in a store that holds many puzzles.
void FlushOneRecord(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / "tovrin-bench-store.db";
  // The file name is fixed, so a store left by an interrupted run would otherwise be opened with
  // its old records.
  std::filesystem::remove(file);
  auto store = KeyValueStore::Open(file);
  for (int i = 0; i < 200; ++i) store->Set("puzzle" + std::to_string(i), std::string(4000, 'x'));
  // Writes the 200 records, 800,000 bytes of values, before timing starts; otherwise the first
  // timed flush would carry them too.
  store->Flush();
  int n = 0;
  for (auto _ : state) {
    // The letter steps through a to z and wraps at the 27th pass, so each flush has a value that
    // differs from the one before it.
    store->Set("puzzle7", std::string(4000, static_cast<char>('a' + n++ % 26)));
    benchmark::DoNotOptimize(store->Flush());
  }
  // Lets go of the store before its files are deleted. SQLite keeps the -wal and -shm files beside
  // the database, so they go too.
  store.reset();
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}
BENCHMARK(FlushOneRecord)->Unit(benchmark::kMicrosecond);

void EncryptAndEncodeRecord(benchmark::State& state) {
  const std::string json(static_cast<size_t>(state.range(0)), 'j');
  for (auto _ : state) {
    auto cipher = Crypto::AesEncrypt(std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size()),
                                     "QuirraJigsaw#K16", "TovrinPuzzleIV16");
    benchmark::DoNotOptimize(Crypto::Base64Encode(*cipher));
  }
}
BENCHMARK(EncryptAndEncodeRecord)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);

}  // namespace
