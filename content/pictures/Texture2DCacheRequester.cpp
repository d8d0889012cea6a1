/*
 * Keeps encrypted copies of pictures on disk and reads them back without blocking the main thread.
 * AddCache copies the pixels, counts the write and hands WriteEntry to a worker; the completion
 * takes the count back. LoadCache starts LoadRoutine, which waits frame by frame until no write of
 * its key is pending, has ReadEntry decrypt and check the entry on a worker, then builds the
 * texture and answers. The counts have no lock, so they must stay on the main thread.
 */
#include "content/pictures/Texture2DCacheRequester.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "content/pictures/Texture2DCacheMetadata.h"
#include "platform/engine/Log.h"
#include "platform/services/Crypto.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "save/MyEncryption.h"
#include "shell/SimpleTaskExecutor.h"
#include "shell/WorkerPool.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {

namespace fs = std::filesystem;
using Tovrin::Engine::NextFrame;
using Tovrin::Engine::Routine;
using Tovrin::Engine::Texture;
using Tovrin::Utils::Tasks::SimpleTaskExecutor;
using Tovrin::Utils::Tasks::WorkerPool;

constexpr size_t kBytesPerPixel = 4;

// Writes in flight per key, main thread only. A reset starts a new generation, so the
// completion of a write begun before it changes nothing.
struct Writes {
  // A count and not a flag, because several writes of one key can be in flight together. A key
  // without writes has no entry.
  std::map<std::string, int, std::less<>> pending;
  int total = 0;
  std::uint64_t generation = 1;
};
Writes& State() {
  static Writes writes;
  return writes;
}

// An existing but empty file gives empty bytes, not nothing, so ReadEntry counts it as present.
std::optional<Bytes> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// There are three outcomes: pixels for a good entry, a damage text for a deleted one, and neither
// for an absent one.
struct CacheRead {
  std::optional<Tovrin::PixelBuffer> pixels;
  std::string damage;  // why the entry was deleted; empty when it was fine or absent
};

// Worker thread: the entry of one picture folder, deleting it when it is damaged.
CacheRead ReadEntry(const fs::path& folder) {
  CacheRead read;
  // An exception on the way becomes a damage text, so the entry is deleted and the error does not
  // come out of the future in LoadRoutine.
  try {
    const auto pixelCipher = ReadWholeFile(folder / Texture2DCacheRequester::kPixelFile);
    const auto metadataCipher = ReadWholeFile(folder / Texture2DCacheRequester::kMetadataFile);
    if (!pixelCipher || !metadataCipher) return read;  // incomplete: absent

    const auto metadataBytes = MyEncryption::DecryptBytes(*metadataCipher);
    // The pixels, the larger part, are decrypted only once the metadata has been.
    const auto pixelBytes = metadataBytes ? MyEncryption::DecryptBytes(*pixelCipher) : std::nullopt;
    std::optional<Texture2DCacheMetadata> metadata;
    // The order of the tests matters, as each relies on those before it: the size is bounded
    // before it is used to check the byte count, and a buffer is made only when all agree. A 200 x
    // 100 picture must have 80000 bytes. The area is worked out in 64 bits, since 65536 x 65536
    // does not fit 32.
    if (!metadataBytes || !pixelBytes) {
      read.damage = "it does not decrypt";
    } else if (!(metadata = Texture2DCacheMetadata::FromJson(MyEncryption::BytesToString(*metadataBytes)))) {
      read.damage = "its metadata does not parse";
    } else if (metadata->Format != Texture2DCacheMetadata::kFormatRgba32) {
      read.damage = fmt::format("pixel format {} is not the cache's", metadata->Format);
    } else if (metadata->Width <= 0 || metadata->Height <= 0 ||
               std::int64_t{metadata->Width} * metadata->Height > Tovrin::Platform::Pictures::kMaxPixels) {
      read.damage = fmt::format("{} x {} is no picture size", metadata->Width, metadata->Height);
    } else if (pixelBytes->size() != static_cast<size_t>(metadata->Width) * metadata->Height * kBytesPerPixel) {
      read.damage = fmt::format("{} pixel bytes do not make {} x {}", pixelBytes->size(), metadata->Width,
                                metadata->Height);
    } else {
      Tovrin::PixelBuffer pixels(metadata->Width, metadata->Height);
      std::memcpy(pixels.pixels.data(), pixelBytes->data(), pixelBytes->size());
      read.pixels = std::move(pixels);
      return read;
    }
  } catch (const std::exception& error) {
    read.damage = error.what();
  }
  // Only damaged entries get this far. A failed deletion is ignored, and the next load then finds
  // the same entry again.
  std::error_code ec;
  fs::remove_all(folder, ec);
  return read;
}

// Worker thread: encrypts and writes one entry, pixels first, each file replaced whole.
void WriteEntry(const fs::path& folder, const Tovrin::PixelBuffer& pixels) {
  const auto* raw = reinterpret_cast<const std::uint8_t*>(pixels.pixels.data());
  const auto pixelCipher = MyEncryption::EncryptBytes({raw, pixels.pixels.size() * kBytesPerPixel});
  const Texture2DCacheMetadata metadata{pixels.height, pixels.width, Texture2DCacheMetadata::kFormatRgba32};
  const auto metadataCipher = MyEncryption::EncryptBytes(MyEncryption::StringToBytes(metadata.ToJson()));
  // Both parts are encrypted before the disk is touched, so a failure of either leaves an older
  // entry as it was.
  if (!pixelCipher || !metadataCipher) {
    Tovrin::Log::Warning("pictures: a picture could not be encrypted for the cache; the cache is unchanged");
    return;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Tovrin::Log::Warning("pictures: the cache folder '{}' cannot be written ({}); the picture is not cached",
                         folder.string(), ec.message());
    return;
  }
  // The metadata is written only after the pixels succeed. When a first write breaks off between
  // the two, the metadata file is missing and ReadEntry takes the entry as absent.
  if (Tovrin::Platform::Files::WriteBytes(folder / Texture2DCacheRequester::kPixelFile, *pixelCipher))
    Tovrin::Platform::Files::WriteBytes(folder / Texture2DCacheRequester::kMetadataFile, *metadataCipher);
}

bool IsWriting(std::string_view key) {
  const auto found = State().pending.find(key);
  return found != State().pending.end() && found->second > 0;
}

// The parameters are taken by value because the routine runs on after LoadCache has returned, when
// references to the caller's strings could be gone.
Routine LoadRoutine(std::string key, std::int32_t id, Texture2DRequestCallback callback) {
  // Each answer, the null ones included, comes after at least this wait.
  co_await NextFrame();
  while (IsWriting(key)) co_await NextFrame();
  const auto folder = Texture2DCacheRequester::PictureFolder(key);
  if (!folder) {
    if (callback) callback(key, id, nullptr);
    co_return;
  }
  // The worker gets its own copy of the path. The loop below polls with a zero timeout, so the
  // main thread goes on with its frames, and get() finds the result ready.
  std::future<CacheRead> reading = WorkerPool::Shared().Submit([folder = *folder] { return ReadEntry(folder); });
  while (reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();
  CacheRead read = reading.get();
  if (!read.damage.empty())
    Tovrin::Log::Warning("pictures: the cached copy of {} is damaged ({}); deleted, to be fetched again", key,
                         read.damage);
  // Absent and damaged entries look the same to the caller: both are null.
  if (!read.pixels) {
    if (callback) callback(key, id, nullptr);
    co_return;
  }
  co_await NextFrame();
  // The pixels are moved into the texture, so read holds nothing usable after this.
  Tovrin::Engine::TexturePtr texture = Texture::FromPixels(std::move(*read.pixels));
  if (callback) callback(key, id, std::move(texture));
}

}  // namespace

fs::path Texture2DCacheRequester::CacheRoot() {
  return Tovrin::Platform::Files::PersistentDataPath() / kCacheFolder;
}

std::optional<fs::path> Texture2DCacheRequester::PictureFolder(std::string_view key) {
  const auto hash = Tovrin::Platform::Crypto::KeyHash(key);
  if (!hash) return std::nullopt;
  return CacheRoot() / *hash;
}

void Texture2DCacheRequester::AddCache(const std::string& key, const Tovrin::Engine::TexturePtr& readableTexture) {
  const Tovrin::PixelBuffer* pixels = readableTexture ? readableTexture->Pixels() : nullptr;
  // A null texture, one without pixels in memory and one with an empty buffer are all turned away
  // here.
  if (!pixels || pixels->Empty()) {
    Tovrin::Log::Warning("pictures: {} has no readable pixels to cache", key);
    return;
  }
  const auto folder = PictureFolder(key);
  if (!folder) {
    Tovrin::Log::Warning("pictures: {} cannot be named in the cache; not cached", key);
    return;
  }
  Writes& writes = State();
  // Counted before the task starts, so a LoadCache of this key made right after this call waits
  // for the write.
  ++writes.pending[key];
  ++writes.total;
  // The task owns its copy of the pixels, so the texture may drop its own while the write runs.
  // The completion remembers the generation it began in.
  SimpleTaskExecutor::RunTask(
      [folder = *folder, copy = *pixels] { WriteEntry(folder, copy); },
      [key, generation = writes.generation] {
        Writes& now = State();
        // After a reset the counts start at zero, and a late completion would take the total to
        // -1.
        if (now.generation != generation) return;
        // With two writes of one key, the first completion lowers the count from 2 to 1 and loads
        // keep waiting; the second removes the entry.
        if (auto found = now.pending.find(key); found != now.pending.end() && --found->second <= 0)
          now.pending.erase(found);
        --now.total;
      });
}

void Texture2DCacheRequester::LoadCache(const std::string& key, std::int32_t id, Texture2DRequestCallback callback) {
  SimpleTaskExecutor::RunCoroutine(LoadRoutine(key, id, std::move(callback)));
}

int Texture2DCacheRequester::PendingWrites() { return State().total; }

void Texture2DCacheRequester::Reset() {
  // Taken before the state is replaced: a fresh Writes starts at generation 1 again and would
  // match writes begun in the first generation.
  const std::uint64_t next = State().generation + 1;
  State() = Writes{};
  State().generation = next;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
