#include "game/board/InQueueList.h"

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
}  // namespace

void InQueueList::SetData(float pieceSize, std::vector<PlacedPieceData> dataList) {
  Clean();
  m_dataList = std::move(dataList);
  m_pieceSize = pieceSize;
  m_activePieces.assign(m_dataList.size(), nullptr);
  m_callAnimationPieceList = false;
  m_hasData = true;
  StartRoutine(FillNextFrame());
}

Routine InQueueList::FillNextFrame() {
  co_await NextFrame{};
  if (!m_horizontalScroll) CreateStrip();
  m_horizontalScroll->SetItemCount(static_cast<int>(m_dataList.size()));
  m_horizontalScroll->RefillCells(0);
}

void InQueueList::CreateStrip() {
  node().SetActive(false);
  auto& strip = node().AddComponent<HorizontalRecyclingList>();
  strip.content = content;
  strip.viewport = viewport;
  strip.horizontal = true;
  strip.vertical = false;
  strip.source = this;
  strip.SetEnabled(true);
  m_horizontalScroll = &strip;
  node().SetActive(true);
}

void InQueueList::Clean() {
  while (!m_holderPool.empty()) {
    m_holderPool.top()->Destroy();
    m_holderPool.pop();
  }
  while (!m_piecePool.empty()) {
    m_piecePool.top()->node().Destroy();
    m_piecePool.pop();
  }
  if (m_horizontalScroll) {
    m_horizontalScroll->SetItemCount(0);
    m_horizontalScroll->RefillCells(0);  // hands the slots back to the (now emptied) pool first
    while (!m_holderPool.empty()) {
      m_holderPool.top()->Destroy();
      m_holderPool.pop();
    }
  }
  if (content) Tovrin::Utils::TransformExtensions::DestroyChildren(*content);
  if (inqueuePieceTrans) Tovrin::Utils::TransformExtensions::DestroyChildren(*inqueuePieceTrans);
  for (PlacedPiece*& p : m_activePieces) p = nullptr;
}

void InQueueList::CountChanged() {
  if (!m_horizontalScroll) return;
  m_horizontalScroll->SetItemCount(static_cast<int>(m_dataList.size()));
  m_horizontalScroll->RefreshCells();
}

Node& InQueueList::GetObject(int) {
  if (!m_holderPool.empty()) {
    Node* slot = m_holderPool.top();
    m_holderPool.pop();
    slot->SetActive(true);
    return *slot;
  }
  Node& parent = content ? *content : node();
  if (holderPieceTemplate) return holderPieceTemplate(parent).node();
  Node& slot = parent.AddChild("holder");
  slot.AddComponent<InQueueElement>();
  return slot;
}

void InQueueList::ReturnObject(Node& slot) {
  slot.SetActive(false);
  slot.SetParent(node(), false);
  m_holderPool.push(&slot);
  m_callUpdatePieceList = true;
}

void InQueueList::ProvideData(Node& slot, int idx) {
  slot.SetName("holder: " + std::to_string(idx));
  if (auto* element = slot.GetComponent<InQueueElement>()) element->Index = idx;
  m_callUpdatePieceList = true;
}

void InQueueList::OnListMoved() {
  // The strip glides on after the pieces' own follow step; without this they would trail
  // their slots by a frame all through the glide.
  for (PlacedPiece* p : m_activePieces)
    if (p && !p->IsAnimating())
      if (Node* slot = p->Follower()) p->node().SetPosition(slot->Position());
}

void InQueueList::Update() {
  if (!m_callUpdatePieceList) return;
  m_callUpdatePieceList = false;
  OnListChildrenChanged();
}

void InQueueList::OnListChildrenChanged() {
  std::vector<InQueueElement*> slots;
  if (content)
    for (size_t i = 0; i < content->ChildCount(); ++i) {
      Node& child = content->Child(i);
      if (child.IsDestroyed() || !child.ActiveSelf()) continue;
      if (auto* e = child.GetComponent<InQueueElement>()) slots.push_back(e);
    }
  if (slots.empty()) {
    m_callAnimationPieceList = false;
    return;
  }
  const int first = slots.front()->Index, last = slots.back()->Index;
  for (int i = 0; i < static_cast<int>(m_activePieces.size()); ++i) {
    if (i >= first && i <= last) continue;
    if (PlacedPiece* p = m_activePieces[i]) {
      p->SetFollower(nullptr);
      p->node().SetActive(false);
      m_piecePool.push(p);
      m_activePieces[i] = nullptr;
    }
  }
  for (InQueueElement* slot : slots) {
    const int idx = slot->Index;
    if (idx < 0 || idx >= static_cast<int>(m_activePieces.size())) continue;
    bool animate = m_callAnimationPieceList;
    PlacedPiece* piece = m_activePieces[idx];
    if (!piece) {
      if (!m_piecePool.empty()) {
        piece = m_piecePool.top();
        m_piecePool.pop();
      } else {
        Node& parent = inqueuePieceTrans ? *inqueuePieceTrans : node();
        piece = &placedPieceTemplate.Instantiate(parent, m_pieceSize);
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

PlacedPiece* InQueueList::PushPiece(int index, Node& parent) {
  const int count = static_cast<int>(std::min(m_dataList.size(), m_activePieces.size()));
  if (!m_hasData || index < 0 || index >= count) return nullptr;
  PlacedPiece* piece = m_activePieces[index];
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

void InQueueList::PullPiece(PlacedPiece& piece) {
  if (!piece.HasData()) return;
  m_callAnimationPieceList = true;
  int position = static_cast<int>(m_dataList.size());
  float best = std::numeric_limits<float>::max();
  const Vec2 at = piece.Position();
  for (int i = 0; i < static_cast<int>(m_activePieces.size()); ++i) {
    if (!m_activePieces[i]) continue;
    const float d = Vec2::Distance(m_activePieces[i]->Position(), at);
    if (d < best) {
      best = d;
      position = i;
    }
  }
  m_dataList.insert(m_dataList.begin() + position, piece.Data());
  m_activePieces.insert(m_activePieces.begin() + position, &piece);
  if (inqueuePieceTrans) piece.node().SetParent(*inqueuePieceTrans, true);
  Tweens::Kill(&piece.node());
  Tweens::Scale(piece.node(), TrayScale(), kGrowTime);
  CountChanged();
}

void InQueueList::UpdateDataRemoveElement(int index) {
  if (index < 0 || index >= static_cast<int>(m_dataList.size())) return;
  m_dataList.erase(m_dataList.begin() + index);
  if (index < static_cast<int>(m_activePieces.size())) {
    if (PlacedPiece* p = m_activePieces[index]) {
      p->SetFollower(nullptr);
      p->node().SetActive(false);
      m_piecePool.push(p);
    }
    m_activePieces.erase(m_activePieces.begin() + index);
  }
  CountChanged();
}

void InQueueList::OnEnable() {
  if (m_hasData && m_horizontalScroll) m_horizontalScroll->RefreshCells();
  if (m_horizontalScroll) m_horizontalScroll->SetEnabled(true);
}

void InQueueList::OnDisable() {
  if (m_horizontalScroll) m_horizontalScroll->SetEnabled(false);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
