/*
 * Polls worker results from a routine, one check per frame, so completion callbacks run where the
 * engine drives its routines. The component itself only hosts those routines.
 */
#include "shell/SimpleTaskExecutor.h"

#include "platform/engine/EngineCore.h"

namespace Tovrin::Utils::Tasks {

using Tovrin::Engine::EngineCore;
using Tovrin::Engine::NextFrame;
using Tovrin::Engine::Routine;

Tovrin::Engine::WeakRef<SimpleTaskExecutor> SimpleTaskExecutor::_instance;

SimpleTaskExecutor& SimpleTaskExecutor::Instance() {
  // A cached runner whose node is already destroyed is passed over and the search starts again.
  if (SimpleTaskExecutor* cached = _instance.Get(); cached && !cached->node().IsDestroyed()) return *cached;
  EngineCore& engine = EngineCore::Current();
  SimpleTaskExecutor* found = engine.FindObjectOfType<SimpleTaskExecutor>();
  if (!found) found = &engine.Root().AddChild("SimpleTaskExecutor").AddComponent<SimpleTaskExecutor>();
  // It hangs off the engine's root, which no scene change replaces.
  _instance = found;
  return *found;
}

Tovrin::Engine::RoutineHandle SimpleTaskExecutor::RunCoroutine(Routine routine) {
  return Instance().StartRoutine(std::move(routine));
}

Routine SimpleTaskExecutor::ActionRoutine(std::function<void()> action, std::function<void()> onCompleted) {
  RunningTask<void> running(std::move(action));
  co_await NextFrame();
  while (!running.Finished()) co_await NextFrame();
  // The result is never read here, so an exception from the action stays in its future and
  // onCompleted still runs.
  if (onCompleted) onCompleted();
}

}  // namespace Tovrin::Utils::Tasks
