// Picture resources decoded on a worker and handed to their textures on the main thread.
#include "content/BuiltInContent.h"

#include <chrono>
#include <deque>
#include <future>

#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "shell/WorkerPool.h"

namespace QuirraStudios::QuirraJigsawPuzzle::BuiltInContent {
namespace {

using Tovrin::Engine::EngineCore;
using Tovrin::Engine::Routine;
using Tovrin::Engine::Texture;
using Tovrin::Platform::Files;

struct Decoding {
  std::string name;
  std::weak_ptr<Texture> texture;  // the picture's holders own it; nobody left: nothing to do
  std::future<std::optional<Tovrin::PixelBuffer>> pixels;
};

struct BackgroundState {
  std::deque<Decoding> queue;  // in the order asked
  Tovrin::Engine::RoutineHandle delivery;
};
BackgroundState& State() {
  static BackgroundState state;
  return state;
}

// A thread of their own: the shared pool stays free for the work a frame waits on (cutting a
// board, reading the picture cache), which fixed-step runs would otherwise see come frames later.
Tovrin::Utils::Tasks::WorkerPool& Decoder() {
  static Tovrin::Utils::Tasks::WorkerPool decoder(1);
  return decoder;
}

bool IsReady(const Decoding& d) { return d.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

void Deliver(Decoding decoding) {
  auto pixels = decoding.pixels.get();
  const auto texture = decoding.texture.lock();
  if (!texture || texture->IsReleased()) return;
  if (!pixels) {
    Tovrin::Log::Warning("resources: '{}' is not a picture", decoding.name);
    return;
  }
  texture->Assign(std::move(*pixels));
}

// Hands the pictures out in the order asked, each as soon as it and those before it are done.
// Runs on the engine's own runner, so it ends with the engine.
Routine DeliveryRoutine() {
  // Ended with its engine: what is still decoding belonged to that engine's textures.
  struct DropIfStopped {
    bool finished = false;
    ~DropIfStopped() {
      if (!finished) State().queue.clear();
    }
  } guard;
  co_await Tovrin::Engine::NextFrame();  // never inside the call that asked
  auto& queue = State().queue;
  while (!queue.empty()) {
    co_await Tovrin::Engine::Until{[&queue] { return queue.empty() || IsReady(queue.front()); }};
    while (!queue.empty() && IsReady(queue.front())) {
      Decoding next = std::move(queue.front());
      queue.pop_front();
      Deliver(std::move(next));
    }
  }
  guard.finished = true;
}

}  // namespace

Tovrin::Engine::TexturePtr LoadTextureInBackground(std::string_view name) {
  auto entry = Files::FindResource(name);
  if (!entry) return nullptr;
  EngineCore* engine = EngineCore::CurrentOrNull();
  if (!engine) return LoadTexture(name);  // no frames to keep smooth (tools)

  auto texture = Texture::Create(0, 0);
  // The worker reads from the assets of this moment, whatever is configured later.
  auto pixels = Decoder().Submit(
      [assets = Files::SharedAssets(), entry = std::move(*entry)]() -> std::optional<Tovrin::PixelBuffer> {
        auto bytes = assets->Read(entry);
        if (!bytes) return std::nullopt;
        return Tovrin::Platform::Pictures::Decode(*bytes);
      });
  auto& state = State();
  state.queue.push_back(Decoding{std::string(name), texture, std::move(pixels)});
  // One delivery routine on the running engine's own runner; a routine of an engine that
  // ended went with it.
  if (!engine->GlobalRoutines().IsRunning(state.delivery)) state.delivery = engine->GlobalRoutines().Start(DeliveryRoutine());
  return texture;
}

size_t TexturesLoadingInBackground() { return State().queue.size(); }

void ForgetTexturesLoadingInBackground() { State().queue.clear(); }

}  // namespace QuirraStudios::QuirraJigsawPuzzle::BuiltInContent
