#pragma once
// The one persistent component of type T, found in the scene or made on first use:
//   class AudioManager : public Singleton<AudioManager> { ... };
//   AudioManager* audio = AudioManager::Instance();
// Once a T managed this way is destroyed, the type counts as gone for the rest of
// the process and Instance() returns null (the app is shutting down). A T that
// overrides OnDestroy must call Singleton<T>::OnDestroy().
#include <mutex>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "shell/TypeName.h"

namespace Tovrin::Utils::Patterns {

template <typename T>
class Singleton : public Tovrin::Engine::Component {
 public:
  static T* Instance() {
    if (applicationIsQuitting) {
      Tovrin::Log::Warning("[Singleton] Instance '{}' already destroyed on application quit. Won't create again - returning null.",
                           TypeName<T>());
      return nullptr;
    }
    std::lock_guard lock(_lock);
    if (!_Instance.Get()) {
      Tovrin::Engine::EngineCore& engine = Tovrin::Engine::EngineCore::Current();
      const std::string name = "(singleton)" + TypeName<T>();
      if (T* found = engine.FindObjectOfType<T>(true)) {
        found->node().SetName(name);
        Tovrin::Log::Info("[Singleton] Using instance already created: {}", found->node().Name());
        _Instance = found;
      } else {
        Tovrin::Engine::Node& node = engine.Root().AddChild(name);
        _Instance = &node.AddComponent<T>();
        Tovrin::Log::Info("[Singleton] An instance of {} is needed in the scene, so '{}' was created with DontDestroyOnLoad.",
                          TypeName<T>(), node.Name());
      }
      // Under the engine's root, which scene changes never replace.
    }
    return _Instance.Get();
  }

 protected:
  void OnDestroy() override { applicationIsQuitting = true; }

 private:
  static inline Tovrin::Engine::WeakRef<T> _Instance;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
};

}  // namespace Tovrin::Utils::Patterns
