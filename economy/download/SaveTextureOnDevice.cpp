/*
 * Turns a texture into a JPEG in the album without blocking the frame loop. SaveTexture fixes the
 * name's time stamp, makes a readable copy and starts the Save routine, which encodes on a worker,
 * then offers the bytes to the pictures service under one numbered name after another until the
 * result is something other than Taken. Both waits are polled once a frame, and the callback
 * receives only success or failure; the reason goes to the log.
 */
#include "economy/download/SaveTextureOnDevice.h"

#include <fmt/format.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "content/pictures/Texture2DHelper.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Pictures.h"
#include "platform/services/PicturesFolder.h"
#include "platform/services/Services.h"
#include "shell/RandomRange.h"
#include "shell/WorkerPool.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;
using Tovrin::Platform::PictureSaveResult;

namespace {

// A function-local static, built on first use; while it is empty, LocalNow reads the system clock.
std::function<std::tm()>& Clock() {
  static std::function<std::tm()> clock;
  return clock;
}

std::tm LocalNow() {
  if (Clock()) return Clock()();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// A number for the file name that this save has not tried yet.
int FreshNumber(std::set<int>& tried) {
  // Ends quickly because a save draws at most 16 numbers out of 89,999; the set keeps a retry from
  // offering a name already found taken.
  for (;;) {
    const int number = Tovrin::Utils::RandomRange(SaveTextureOnDevice::kMinNumber, SaveTextureOnDevice::kEndNumber);
    if (tried.insert(number).second) return number;
  }
}

// Taken can reach the log only after the last attempt, hence its wording about no free name.
const char* Describe(PictureSaveResult result) {
  switch (result) {
    case PictureSaveResult::Saved: return "saved";
    case PictureSaveResult::Denied: return "access to the pictures folder was denied";
    case PictureSaveResult::Failed: return "the pictures folder could not be written";
    case PictureSaveResult::Taken: return "no free file name was found";
  }
  return "unknown";
}

Routine Save(TexturePtr copy, std::string baseName, std::function<void(bool)> callback) {
  // The worker gets its own pixels; the readable copy stays here until the callback has run.
  auto pixels = std::make_shared<const Tovrin::PixelBuffer>(*copy->Pixels());
  std::future<std::optional<std::vector<uint8_t>>> encoding =
      Tovrin::Utils::Tasks::WorkerPool::Shared().Submit([pixels] {
        return Tovrin::Platform::Pictures::EncodeJpeg(*pixels, SaveTextureOnDevice::kJpegQuality);
      });
  while (encoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame{};
  // get() would block on an unfinished task and may be called only once, so it comes after the
  // poll has reported ready.
  std::optional<std::vector<uint8_t>> jpeg = encoding.get();
  if (!jpeg) {
    Tovrin::Log::Error("save picture: '{}' could not be encoded as JPEG", baseName);
    callback(false);
    co_return;
  }

  std::set<int> tried;
  PictureSaveResult result = PictureSaveResult::Taken;
  // Starting from Taken lets the first attempt run. Only Taken leads to another try; Denied or
  // Failed ends the loop at once, since a new number would not help. The JPEG is encoded once and
  // reused for each name.
  for (int attempt = 0; attempt < SaveTextureOnDevice::kAttempts && result == PictureSaveResult::Taken; ++attempt) {
    const std::string name = SaveTextureOnDevice::FileName(baseName, FreshNumber(tried));
    // A new holder for each attempt, so the wait below cannot mistake the previous attempt's
    // result for this one's.
    auto answer = std::make_shared<std::optional<PictureSaveResult>>();
    Tovrin::Platform::Services::Pictures().Save(*jpeg, name, [answer](PictureSaveResult r) { *answer = r; });
    while (!*answer) co_await NextFrame{};
    result = **answer;
  }
  if (result != PictureSaveResult::Saved)
    Tovrin::Log::Error("save picture: '{}' not saved: {}", baseName, Describe(result));
  callback(result == PictureSaveResult::Saved);
  copy.reset();
}

}  // namespace

std::string SaveTextureOnDevice::BaseName(std::string_view fileName, const std::tm& when) {
  // Hours 0 and 12 both give 12, and 14 gives 2.
  const int hour12 = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
  // tm_mon counts from 0, hence the + 1. For "cat" on 5 March at 14:07:09 the result is
  // "cat_0305020709". The same time in the morning gives the same text, so the number added by
  // FileName has to tell such saves apart.
  return fmt::format("{}_{:02}{:02}{:02}{:02}{:02}", Tovrin::Platform::EscapeDataString(fileName), when.tm_mon + 1,
                     when.tm_mday, hour12, when.tm_min, when.tm_sec);
}

std::string SaveTextureOnDevice::FileName(std::string_view baseName, int number) {
  return fmt::format("{} {}.jpg", baseName, number);
}

void SaveTextureOnDevice::SetClockForTesting(std::function<std::tm()> clock) { Clock() = std::move(clock); }

void SaveTextureOnDevice::SaveTexture(const TexturePtr& texture, const std::string& fileName,
                                      std::function<void(bool)> callback) {
  if (!callback) callback = [](bool) {};
  EngineCore* engine = EngineCore::CurrentOrNull();
  if (!engine) {
    Tovrin::Log::Error("save picture: no engine runs to save '{}'", fileName);
    callback(false);
    return;
  }
  // Taken before encoding starts, so the name carries the time of the request and stays the same
  // through all attempts.
  std::string baseName = BaseName(fileName, LocalNow());
  TexturePtr copy = Texture2DHelper::CreateReadableTexture(texture);
  // Save dereferences the copy and its pixels unchecked, so this test has to come before it
  // starts.
  if (!copy || !copy->Pixels() || copy->Pixels()->Empty()) {
    Tovrin::Log::Error("save picture: '{}' has no readable picture", fileName);
    // Answered from the next frame, as every other outcome.
    engine->GlobalRoutines().Start([](std::function<void(bool)> done) -> Routine {
      co_await NextFrame{};
      done(false);
    }(std::move(callback)));
    return;
  }
  engine->GlobalRoutines().Start(Save(std::move(copy), std::move(baseName), std::move(callback)));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
