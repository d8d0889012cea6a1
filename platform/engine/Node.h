#pragma once
// A scene object: a rectangle transform, an active flag, children and components.
// World coordinates are device pixels, origin bottom-left, y up.
#include "platform/engine/Math.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Tovrin::Engine {

class Component;

class Node {
 public:
  explicit Node(std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- hierarchy ---
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Node* Parent() const { return parent_; }
  Node& AddChild(std::string name);
  size_t ChildCount() const { return children_.size(); }
  Node& Child(size_t index) const { return *children_[index]; }
  // Moves this node under newParent (appended last). With worldPositionStays the world
  // position, rotation and scale are kept; otherwise the local values are kept.
  void SetParent(Node& newParent, bool worldPositionStays = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A child by name path "A/B/C" (inactive ones included); nullptr when absent.
  Node* Find(std::string_view path) const;
  std::string Path() const;  // names from the top scene object down, joined by '/'
  bool IsDescendantOf(const Node& other) const;

  // --- activity ---
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- rectangle transform ---
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec2 localScale() const { return localScale_; }
  float localRotation() const { return localRotation_; }  // degrees about z, counter-clockwise
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; Touch(); }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; Touch(); }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; Touch(); }
  void SetPivot(Vec2 v) { pivot_ = v; Touch(); }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; Touch(); }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; Touch(); }
  void SetLocalScale(Vec2 v) { localScale_ = v; Touch(); }
  void SetLocalScale(float s) { SetLocalScale({s, s}); }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; Touch(); }
  // Anchors stretched over the whole parent with zero offsets.
  void StretchToParent();
  enum class Axis { Horizontal, Vertical };
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  Vec2 ParentSize() const;
  Rect LocalRect() const;  // in own units, pivot at the origin
  Vec2 Size() const { return LocalRect().Size(); }
  Vec2 LocalPosition() const;  // the pivot, relative to the parent's pivot
  void SetLocalPosition(Vec2 p);
  Vec2 Position() const;       // the pivot, in world coordinates
  void SetPosition(Vec2 world);
  const Affine& LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  // Bottom-left, top-left, top-right, bottom-right, in world coordinates.
  std::array<Vec2, 4> WorldCorners() const;
  Vec2 LossyScale() const;
  bool ContainsWorldPoint(Vec2 world) const { return LocalRect().Contains(InverseTransformPoint(world)); }

  // --- components ---
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Destruction is deferred to the end of the frame.
  void Destroy();
  // Takes every child out of this node at once (ChildCount() is 0 afterwards); the children
  // are destroyed at the end of the frame.
  void DestroyChildren();
  bool IsDestroyed() const { return destroyQueued_; }
  // A token that expires when this node is freed: weak references test it.
  std::weak_ptr<void> LifeToken() const { return life_; }

  // Becomes the top of a scene tree (only the engine makes roots).
  static std::unique_ptr<Node> MakeRoot(std::string name);

 private:
  friend class Component;
  friend class EngineCore;
  void Attach(std::unique_ptr<Component> component);
  void Touch();
  void RefreshActiveInHierarchy(bool parentActive);
  void TearDownSubtree();
  std::unique_ptr<Node> DetachFromParent();
  Affine ComputeLocalMatrix() const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool tornDown_ = false;

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{}, sizeDelta_{100, 100}, localScale_{1, 1};
  float localRotation_ = 0;

  mutable Affine worldCache_;
  mutable uint64_t worldCacheEpoch_ = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A non-owning reference to a node or component that reads as null once it is freed.
template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* target) : target_(target) {
    if (target) life_ = LifeOf(*target);
  }
  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  static std::weak_ptr<void> LifeOf(const Node& n) { return n.LifeToken(); }
  template <typename C>
  static std::weak_ptr<void> LifeOf(const C& c) { return c.LifeToken(); }
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace Tovrin::Engine
