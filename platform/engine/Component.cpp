/*
 * Guards a component's life-cycle callbacks so that they run in order and not twice in a row. The
 * Run methods test and set a flag before calling the virtual hook, so a repeated or nested call
 * does nothing. OnEnable needs an earlier Awake, and OnDisable needs an earlier OnEnable. The
 * routine runner is created at the first StartRoutine and is told to stop its routines on
 * disabling.
 */
#include "platform/engine/Component.h"

#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"

namespace Tovrin::Engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an active node only the flag changes; no callback runs.
  if (!node_ || !node_->ActiveInHierarchy() || destroyed_) return;
  if (enabled) {
    RunAwake();
    RunEnable();
  } else {
    RunDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

void Component::Destroy() {
  if (destroyQueued_) return;
  destroyQueued_ = true;
  if (auto* engine = EngineCore::CurrentOrNull()) engine->QueueDestroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) return {};  // an inactive component runs no routine
  if (!routines_) routines_ = std::make_unique<RoutineRunner>();
  return routines_->Start(std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (routines_) routines_->Stop(handle);
}

void Component::StopAllRoutines() {
  if (routines_) routines_->StopAll();
}

void Component::RunAwake() {
  if (awoken_ || destroyed_) return;
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (live_ || destroyed_ || !awoken_) return;
  live_ = true;
  OnEnable();
}

void Component::RunDisable() {
  if (!live_) return;
  live_ = false;
  StopAllRoutines();
  OnDisable();
}

void Component::RunStart() {
  if (started_ || destroyed_) return;
  started_ = true;
  Start();
}

void Component::RunDestroy() {
  if (destroyed_) return;
  RunDisable();
  destroyed_ = true;
  // A component that was never awoken gets no OnDestroy, so clean-up there can count on Awake
  // having run.
  if (awoken_) OnDestroy();
  routines_.reset();
}

}  // namespace Tovrin::Engine
