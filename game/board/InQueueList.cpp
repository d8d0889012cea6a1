/*
 * Keeps a scrolling row of waiting puzzle pieces, from which one can be taken and into which one
 * can be dropped back. The puzzle data and the piece references sit in two lists sharing one
 * index, so edits change both together. An edit then refreshes the recycling strip, whose
 * ReturnObject and ProvideData calls raise a flag, and the next Update binds pieces to the slots
 * in view. SetData has to come first; the strip itself is built and filled a frame later.
 */
#include "game/board/InQueueList.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/board/PlacedPiece.h"
#include "platform/engine/TweenShortcuts.h"
#include "shell/TransformExtensions.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
constexpr float kGlideTime = 0.2f;
constexpr float kGrowTime = 0.25f;

// The platform's recycling list, telling the tray once its own late step (its glide) has
// moved the slots: the pieces follow within the same frame instead of trailing by one.
class TrayStrip final : public RecyclingList {
 public:
  WeakRef<InQueueList> tray;

 protected:
  void LateUpdate() override {
    RecyclingList::LateUpdate();
    if (InQueueList* list = tray.Get()) list->OnListMoved();
  }
};
}  // namespace

// Dead references met on the way are dropped for good, so a pool cleans itself as it is used.
template <typename T>
T* InQueueList::PopLive(std::stack<WeakRef<T>>& pool) {
  while (!pool.empty()) {
    T* object = pool.top().Get();
    pool.pop();
    if (object) return object;
  }
  return nullptr;
}

// Nulls are kept, so a position in the result is still a position in the tray.
std::vector<PlacedPiece*> InQueueList::ActivePieces() const {
  std::vector<PlacedPiece*> pieces;
  pieces.reserve(m_activePieces.size());
  for (const WeakRef<PlacedPiece>& p : m_activePieces) pieces.push_back(p.Get());
  return pieces;
}

void InQueueList::SetData(float pieceSize, std::vector<PlacedPieceData> dataList) {
  Clean();
  m_dataList = std::move(dataList);
  m_pieceSize = pieceSize;
  // One empty entry per data item; the objects are made only when a slot for them comes into view.
  m_activePieces.assign(m_dataList.size(), nullptr);
  m_callAnimationPieceList = false;
  m_hasData = true;
  StartRoutine(FillNextFrame());
}

Routine InQueueList::FillNextFrame() {
  co_await NextFrame{};
  if (!m_horizontalScroll) CreateStrip();
  m_horizontalScroll->SetTotalCount(static_cast<int>(m_dataList.size()));
  m_horizontalScroll->RefillCells(0);
}

void InQueueList::CreateStrip() {
  // The node stays off while the strip gets its sources and sizes, and m_horizontalScroll is set
  // before it goes on again, so nothing runs on a half-configured strip.
  node().SetActive(false);
  auto& strip = node().AddComponent<TrayStrip>();
  strip.content = content;
  strip.viewport = viewport;
  strip.horizontal = true;
  strip.vertical = false;
  strip.rowSource = this;
  strip.dataSource = this;
  strip.tray = WeakRef<InQueueList>(this);
  strip.cellSize = {slotSide, slotSide};
  strip.spacing = {slotSpacing, 0};
  // Slots centred across the strip's height; a slot's position is its centre, where its piece sits.
  const float height = viewport ? viewport->Size().y : slotSide;
  // With a viewport 240 high and slots of 200 the offset is (240 - 200) / 2 = 20; a viewport lower
  // than a slot gives 0 instead of a negative padding.
  strip.padding = {stripPadding, stripPadding, std::max(0.0f, (height - slotSide) / 2), 0};
  strip.rowPivot = {0.5f, 0.5f};
  strip.SetEnabled(true);
  m_horizontalScroll = &strip;
  node().SetActive(true);
}

// Nulls the piece entries but keeps their number, and leaves m_dataList alone, so the two lists
// stay the same length until SetData replaces both.
void InQueueList::Clean() {
  while (Node* slot = PopLive(m_holderPool)) slot->Destroy();
  while (PlacedPiece* piece = PopLive(m_piecePool)) piece->node().Destroy();
  if (m_horizontalScroll) {
    m_horizontalScroll->ClearCells();  // hands the slots back to the (now emptied) pool first
    while (Node* slot = PopLive(m_holderPool)) slot->Destroy();
  }
  if (content) Tovrin::Utils::TransformExtensions::DestroyChildren(*content);
  if (inqueuePieceTrans) Tovrin::Utils::TransformExtensions::DestroyChildren(*inqueuePieceTrans);
  for (WeakRef<PlacedPiece>& p : m_activePieces) p = nullptr;
}

// Before the strip exists there is nothing to refresh: FillNextFrame reads the size of the list
// when it runs.
void InQueueList::CountChanged() {
  if (!m_horizontalScroll) return;
  m_horizontalScroll->SetTotalCount(static_cast<int>(m_dataList.size()));
  m_horizontalScroll->RefreshCells();
}

// The index is ignored because pooled slots are interchangeable; ProvideData gives the slot its
// number.
Node& InQueueList::GetObject(int) {
  if (Node* slot = PopLive(m_holderPool)) {
    slot->SetActive(true);
    return *slot;
  }
  Node& parent = content ? *content : node();
  if (holderPieceTemplate) return holderPieceTemplate(parent).node();
  Node& slot = parent.AddChild("holder");
  slot.AddComponent<InQueueElement>();
  return slot;
}

// The slot leaves the content node as well as going inactive, so scans of the content's children
// no longer meet it.
void InQueueList::ReturnObject(Node& slot) {
  slot.SetActive(false);
  slot.SetParent(node(), false);
  m_holderPool.push(WeakRef<Node>(&slot));
  m_callUpdatePieceList = true;
}

// Only raises a flag, so many slots changing in one frame cost a single binding pass in Update.
void InQueueList::ProvideData(Node& slot, int idx) {
  slot.SetName("holder: " + std::to_string(idx));
  if (auto* element = slot.GetComponent<InQueueElement>()) element->Index = idx;
  m_callUpdatePieceList = true;
}

// Pieces in mid-glide are skipped: PlacedPiece::Update steers them at the moving slot, and
// snapping them here would cut the glide short.
void InQueueList::OnListMoved() {
  // The strip glides on after the pieces' own follow step; without this they would trail
  // their slots by a frame all through the glide.
  for (const WeakRef<PlacedPiece>& ref : m_activePieces)
    if (PlacedPiece* p = ref.Get(); p && !p->IsAnimating())
      if (Node* slot = p->Follower()) p->node().SetPosition(slot->Position());
}

void InQueueList::Update() {
  if (!m_callUpdatePieceList) return;
  // Cleared before the pass, so a request raised during it survives to the next frame.
  m_callUpdatePieceList = false;
  OnListChildrenChanged();
}

void InQueueList::PoolPiece(PlacedPiece& piece) {
  piece.SetFollower(nullptr);
  piece.node().SetActive(false);
  m_piecePool.push(WeakRef<PlacedPiece>(&piece));
}

// Matches pieces to the slots in view: pieces out of range go to the pool first, so that the same
// pass can reuse them for slots that have just appeared.
void InQueueList::OnListChildrenChanged() {
  std::vector<InQueueElement*> slots;
  if (content)
    for (size_t i = 0; i < content->ChildCount(); ++i) {
      Node& child = content->Child(i);
      if (child.IsDestroyed() || !child.ActiveSelf()) continue;
      if (auto* e = child.GetComponent<InQueueElement>()) slots.push_back(e);
    }
  if (slots.empty()) {
    // A glide asked for earlier is dropped too, so it can't apply to some later fill.
    m_callAnimationPieceList = false;
    return;
  }
  // Relies on the content's children standing in index order. With slots 3 to 7 in view, pieces 0
  // to 2 and 8 onward are pooled.
  const int first = slots.front()->Index, last = slots.back()->Index;
  for (int i = 0; i < static_cast<int>(m_activePieces.size()); ++i) {
    if (i >= first && i <= last) continue;
    if (PlacedPiece* p = m_activePieces[i].Get()) PoolPiece(*p);
    m_activePieces[i] = nullptr;
  }
  for (InQueueElement* slot : slots) {
    const int idx = slot->Index;
    if (idx < 0 || idx >= static_cast<int>(m_activePieces.size())) continue;
    bool animate = m_callAnimationPieceList;
    PlacedPiece* piece = m_activePieces[idx].Get();
    if (!piece) {
      piece = PopLive(m_piecePool);
      if (!piece) {
        Node& parent = inqueuePieceTrans ? *inqueuePieceTrans : node();
        piece = &placedPieceTemplate.Instantiate(parent, m_pieceSize);
        // Set once per object: a new piece size comes only through SetData, whose Clean empties
        // the pool first. A piece size of 300 with a holder of 150 gives 0.5.
        piece->node().SetLocalScale(TrayScale());
      }
      m_activePieces[idx] = piece;
      piece->node().SetActive(true);
      piece->SetData(m_dataList[idx]);
      animate = false;  // a fresh object jumps to its slot
    }
    piece->SetFollower(&slot->node(), animate, kGlideTime, nullptr);
    piece->node().SetName("piece: " + std::to_string(idx));
  }
  m_callAnimationPieceList = false;
}

// Hands the piece object over to the caller: it leaves both lists and is not pooled. Taking index
// 2 moves the old 3 to 2, and the flag makes it glide there.
PlacedPiece* InQueueList::PushPiece(int index, Node& parent) {
  const int count = static_cast<int>(std::min(m_dataList.size(), m_activePieces.size()));
  if (!m_hasData || index < 0 || index >= count) return nullptr;
  PlacedPiece* piece = m_activePieces[index].Get();
  if (!piece) return nullptr;  // only slots in view have pieces to take
  m_callAnimationPieceList = true;
  m_dataList.erase(m_dataList.begin() + index);
  m_activePieces.erase(m_activePieces.begin() + index);
  piece->node().SetParent(parent, true);
  Tweens::Kill(&piece->node());
  Tweens::Scale(piece->node(), 1.0f, kGrowTime);
  CountChanged();
  return piece;
}

// Can still return null when the first slot has been numbered but Update has not yet bound a piece
// to it.
PlacedPiece* InQueueList::PushFirstPiece(Node& parent) {
  int smallest = std::numeric_limits<int>::max();
  if (content)
    for (size_t i = 0; i < content->ChildCount(); ++i) {
      Node& child = content->Child(i);
      if (child.IsDestroyed() || !child.ActiveSelf()) continue;
      if (auto* e = child.GetComponent<InQueueElement>()) smallest = std::min(smallest, e->Index);
    }
  if (smallest == std::numeric_limits<int>::max()) return nullptr;
  return PushPiece(smallest, parent);
}

// Inserts before the nearest piece shown, or at the end if none is. With pieces 4, 5 and 6 at x
// 100, 300 and 500, a drop at 320 is nearest to 5, takes that index and pushes the old 5 to 6.
void InQueueList::PullPiece(PlacedPiece& piece) {
  if (!piece.HasData()) return;
  m_callAnimationPieceList = true;
  int position = static_cast<int>(m_dataList.size());
  float best = std::numeric_limits<float>::max();
  const Vec2 at = piece.Position();
  for (int i = 0; i < static_cast<int>(m_activePieces.size()); ++i) {
    PlacedPiece* shown = m_activePieces[i].Get();
    if (!shown) continue;
    const float d = Vec2::Distance(shown->Position(), at);
    if (d < best) {
      best = d;
      position = i;
    }
  }
  m_dataList.insert(m_dataList.begin() + position, piece.Data());
  // Listing the object itself lets the next pass glide it into its slot instead of building
  // another.
  m_activePieces.insert(m_activePieces.begin() + position, WeakRef<PlacedPiece>(&piece));
  if (inqueuePieceTrans) piece.node().SetParent(*inqueuePieceTrans, true);
  Tweens::Kill(&piece.node());
  Tweens::Scale(piece.node(), TrayScale(), kGrowTime);
  CountChanged();
}

// Drops an entry without handing its piece out. It asks for no glide, so unless one is already
// pending the remaining pieces jump to their new slots.
void InQueueList::UpdateDataRemoveElement(int index) {
  if (index < 0 || index >= static_cast<int>(m_dataList.size())) return;
  m_dataList.erase(m_dataList.begin() + index);
  if (index < static_cast<int>(m_activePieces.size())) {
    if (PlacedPiece* p = m_activePieces[index].Get()) PoolPiece(*p);
    m_activePieces.erase(m_activePieces.begin() + index);
  }
  CountChanged();
}

void InQueueList::OnEnable() {
  // Catches up with list changes made while the tray was off.
  if (m_hasData && m_horizontalScroll) m_horizontalScroll->RefreshCells();
  if (m_horizontalScroll) m_horizontalScroll->SetEnabled(true);
}

void InQueueList::OnDisable() {
  if (m_horizontalScroll) m_horizontalScroll->SetEnabled(false);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
