/*
 * Keeps a tree in which parents own their children and components, and derives placement and
 * activity from it. Setters store local values and bump a shared epoch; world matrices are rebuilt
 * on the next read by walking up through the parents. Activity runs the other way, pushed down the
 * tree and firing component callbacks on the way. Those callbacks may change the tree, so flags
 * and ownership are updated before they run. Teardown runs once per node, whether started by the
 * engine or by the destructor.
 */
#include "platform/engine/Node.h"

#include "platform/engine/Component.h"
#include "platform/engine/EngineCore.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>

namespace Tovrin::Engine {
namespace {
// Any transform or hierarchy change anywhere bumps this; a cached world matrix is valid
// only for the epoch it was made in. Cheap and always correct.
uint64_t g_transformEpoch = 1;
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

// Callbacks run while the whole subtree still exists. Children are then freed before this node's
// own components.
Node::~Node() {
  TearDownSubtree();
  children_.clear();
  components_.clear();
}

std::unique_ptr<Node> Node::MakeRoot(std::string name) {
  auto root = std::make_unique<Node>(std::move(name));
  // No parent will ever pass activity down to a root, so it starts active here; nodes added below
  // copy the flag.
  root->activeInHierarchy_ = true;
  root->anchorMin_ = root->anchorMax_ = {0, 0};
  // With a zero pivot, the root's rectangle starts at (0, 0) and its local origin is the
  // bottom-left corner.
  root->pivot_ = {0, 0};
  return root;
}

void Node::Touch() { ++g_transformEpoch; }

Node& Node::AddChild(std::string name) {
  auto child = std::make_unique<Node>(std::move(name));
  Node& ref = *child;
  child->parent_ = this;
  // The new child has no components yet, so copying the flag is enough and no callbacks are due.
  // The returned reference survives growth of children_, since the vector holds pointers.
  child->activeInHierarchy_ = activeInHierarchy_;
  children_.push_back(std::move(child));
  Touch();
  return ref;
}

// Hands ownership to the caller; dropping the result frees the node. The active flag is left as it
// was, for the caller to settle.
std::unique_ptr<Node> Node::DetachFromParent() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  Touch();
  return self;
}

void Node::SetParent(Node& newParent, bool worldPositionStays) {
  if (&newParent == parent_) {
    SetAsLastSibling();
    return;
  }
  // Such a move would make the subtree own itself and cut it off from the root.
  if (&newParent == this || newParent.IsDescendantOf(*this)) {
    Log::Error("SetParent: '{}' cannot go under its own descendant '{}'", name_, newParent.name_);
    return;
  }
  if (!parent_) {
    Log::Error("SetParent: a root node cannot be moved");
    return;
  }
  // Must be taken before detaching, while the old parent chain still defines the world matrix.
  Affine world = LocalToWorld();
  auto self = DetachFromParent();
  parent_ = &newParent;
  newParent.children_.push_back(std::move(self));
  if (worldPositionStays) {
    Affine local = newParent.LocalToWorld().Inverse() * world;
    float sx = std::sqrt(local.a * local.a + local.b * local.b);
    float det = local.a * local.d - local.b * local.c;
    // Taking y scale from the determinant keeps mirroring: a = -2, d = 3 with b = c = 0 gives sx =
    // 2, det = -6, sy = -3 and a rotation of 180 degrees. Shear cannot be held in rotation and
    // scale, so it is lost.
    float sy = sx > 0 ? det / sx : 0;
    localRotation_ = std::atan2(local.b, local.a) * 180.0f / 3.14159265358979f;
    localScale_ = {sx, sy};
    SetLocalPosition({local.tx, local.ty});
  }
  Touch();
  bool wasActive = activeInHierarchy_;
  bool nowActive = newParent.activeInHierarchy_ && activeSelf_;
  // Runs last, so enable and disable callbacks see the node in its new place.
  if (wasActive != nowActive) RefreshActiveInHierarchy(newParent.activeInHierarchy_);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  int from = SiblingIndex();
  // Out-of-range indexes go to the nearest end. The index is the final position, after removal:
  // moving A to 2 in [A, B, C] gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  auto self = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
  Touch();
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Goes down one level per path part, taking the first child with that name when several share it.
// An empty path returns this node itself.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : current->children_)
      if (c->name_ == part) { next = c.get(); break; }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

std::string Node::Path() const {
  // The root adds no name, so a node directly below it returns just its own name.
  if (!parent_) return {};
  std::string up = parent_->Path();
  return up.empty() ? name_ : up + "/" + name_;
}

bool Node::IsDescendantOf(const Node& other) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == &other) return true;
  return false;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A node without a parent is treated as if its parent were active.
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // When this node's effective state is unchanged, nothing below it can change either, so the walk
  // stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Touch();
  // Copies: handlers may add components or children.
  std::vector<Component*> comps;
  for (auto& c : components_) comps.push_back(c.get());
  if (now) {
    for (Component* c : comps) {
      // An earlier callback may have switched this node off again; the nested call has already
      // handled that, so the rest must not be awakened or enabled.
      if (!activeInHierarchy_) break;
      c->RunAwake();
      if (c->enabled_ && activeInHierarchy_) c->RunEnable();
    }
  } else {
    for (Component* c : comps) c->RunDisable();
  }
  std::vector<Node*> kids;
  for (auto& c : children_) kids.push_back(c.get());
  // Reads the field again instead of using now, since a callback may have changed it in the
  // meantime.
  for (Node* k : kids) k->RefreshActiveInHierarchy(activeInHierarchy_);
}

// The component is linked and owned before its callbacks run, so they can already reach the node.
// On an inactive node they wait until it becomes active.
void Node::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->node_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    c->RunAwake();
    if (c->enabled_ && activeInHierarchy_) c->RunEnable();
  }
}

// Repeated calls are harmless: only the first one queues the node.
void Node::Destroy() {
  if (destroyQueued_) return;
  destroyQueued_ = true;
  if (auto* engine = EngineCore::CurrentOrNull())
    engine->QueueDestroy(*this);
  else
    Log::Warning("Destroy of '{}' without an engine: freed with its parent", name_);
}

void Node::DestroyChildren() {
  auto* engine = EngineCore::CurrentOrNull();
  // The list is emptied before the children are handed over, so this node no longer shows them
  // even though they live on for a while.
  std::vector<std::unique_ptr<Node>> kids = std::move(children_);
  children_.clear();
  Touch();
  for (auto& k : kids) {
    k->parent_ = nullptr;
    k->destroyQueued_ = true;
    if (engine) engine->AdoptForDestruction(std::move(k));
    // without an engine the children are freed here, torn down by their destructors
  }
}

// The flag is set first, so a nested call or the later destructor does not repeat the callbacks.
// All components here are disabled before any is destroyed, and parents go before children.
void Node::TearDownSubtree() {
  if (tornDown_) return;
  tornDown_ = true;
  for (auto& c : components_) c->RunDisable();
  for (auto& c : components_) c->RunDestroy();
  for (auto& child : children_) child->TearDownSubtree();
  activeInHierarchy_ = false;
}

// --- rectangle transform ---

Vec2 Node::ParentSize() const {
  if (!parent_) return sizeDelta_;
  return parent_->LocalRect().Size();
}

Rect Node::LocalRect() const {
  Vec2 size = sizeDelta_;
  if (parent_) {
    Vec2 ps = parent_->LocalRect().Size();
    // Anchors add a share of the parent's size: parent width 800, anchors 0 to 1 and sizeDelta -20
    // give 780. With equal anchors, sizeDelta is the size itself.
    size += Vec2::Scale(anchorMax_ - anchorMin_, ps);
  }
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 Node::LocalPosition() const {
  if (!parent_) return anchoredPosition_;
  Rect pr = parent_->LocalRect();
  // The anchor rectangle in the parent's space, then the pivot's place within it.
  Vec2 anchorMinPos = pr.Min() + Vec2::Scale(anchorMin_, pr.Size());
  Vec2 anchorMaxPos = pr.Min() + Vec2::Scale(anchorMax_, pr.Size());
  // With a parent 800 wide whose pivot is 0, anchors 0 to 1 and pivot 0.5 give 400 plus the
  // anchored offset.
  return anchorMinPos + Vec2::Scale(anchorMaxPos - anchorMinPos, pivot_) + anchoredPosition_;
}

void Node::SetLocalPosition(Vec2 p) {
  Vec2 current = LocalPosition();
  // The anchored offset moves the local position one for one, so adding the difference reaches p
  // without solving for the anchors.
  SetAnchoredPosition(anchoredPosition_ + (p - current));
}

Affine Node::ComputeLocalMatrix() const {
  // Scale acts first, then rotation, then translation, so the node turns and scales about its
  // pivot.
  return Affine::Translate(LocalPosition()) * Affine::Rotate(localRotation_) * Affine::Scale(localScale_);
}

const Affine& Node::LocalToWorld() const {
  // The cache starts at epoch 0 and the counter at 1, so the first read computes. The returned
  // reference is to the cache, whose contents change when a later read recomputes it.
  if (worldCacheEpoch_ != g_transformEpoch) {
    Affine local = ComputeLocalMatrix();
    worldCache_ = parent_ ? parent_->LocalToWorld() * local : local;
    worldCacheEpoch_ = g_transformEpoch;
  }
  return worldCache_;
}

Vec2 Node::Position() const { return LocalToWorld().Apply({0, 0}); }

void Node::SetPosition(Vec2 world) {
  Vec2 local = parent_ ? parent_->InverseTransformPoint(world) : world;
  SetLocalPosition(local);
}

std::array<Vec2, 4> Node::WorldCorners() const {
  Rect r = LocalRect();
  const Affine& m = LocalToWorld();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
          m.Apply({r.x + r.width, r.y})};
}

Vec2 Node::LossyScale() const {
  const Affine& m = LocalToWorld();
  // Lengths of the transformed axes, so mirroring does not show: a scale of -2 reads as 2.
  return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

void Node::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchoredPosition_ = {0, 0};
  Touch();
}

void Node::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vec2 ps = ParentSize();
  // ParentSize gives a root its own size; zero here matches LocalRect, which ignores a root's
  // anchors.
  if (!parent_) ps = {0, 0};
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * ps.x;
  else
    sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * ps.y;
  // Solves LocalRect for sizeDelta: size 500 with anchors 0 to 0.5 in a parent of 800 stores 100.
  Touch();
}

}  // namespace Tovrin::Engine
