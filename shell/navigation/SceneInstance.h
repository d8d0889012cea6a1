#pragma once
// The one scene object of type T, found on first use (inactive ones included) and cached
// until it is freed. Managers that live in the main scene are reached through this.
#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

template <typename T>
class SceneInstance {
 public:
  static T* Get() {
    if (T* cached = cache_.Get()) return cached;
    auto* engine = Tovrin::Engine::EngineCore::CurrentOrNull();
    if (!engine) return nullptr;
    cache_ = Tovrin::Engine::WeakRef<T>(engine->FindObjectOfType<T>(true));
    return cache_.Get();
  }

 private:
  static inline Tovrin::Engine::WeakRef<T> cache_;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
