#pragma once
// Behaviour attached to a node. The engine calls, in this order: Awake (the first time the
// node is active in the hierarchy), OnEnable, Start (before the first Update), Update,
// LateUpdate, OnDisable, OnDestroy.
#include "platform/engine/Routine.h"

#include <memory>

namespace Tovrin::Engine {

class Node;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }
  void Destroy();  // deferred to the end of the frame
  std::weak_ptr<void> LifeToken() const { return life_; }

  // Routines owned by this component stop when it is disabled or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class EngineCore;
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void RunStart();
  void RunDestroy();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  std::unique_ptr<RoutineRunner> routines_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Tovrin::Engine
