#pragma once
// The piece tray: a horizontal strip under the board holding the pieces that are neither
// solved nor on the board. Only the slots in view and their pieces exist as objects; both
// are pooled. Piece objects are not children of slots: they follow them, so a change of
// order makes the pieces glide to their new slots.
#include <functional>
#include <stack>
#include <vector>

#include "game/PlacedPieceData.h"
#include "game/board/HorizontalRecyclingList.h"
#include "game/board/PlacedPieceTemplate.h"
#include "platform/engine/Component.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PlacedPiece;

class InQueueElement : public Tovrin::Engine::Component {
 public:
  int Index = 0;
};

class InQueueList : public Tovrin::Engine::Component, public IRecyclingListSource {
 public:
  // Builds a slot object under the given parent.
  std::function<InQueueElement&(Tovrin::Engine::Node& parent)> holderPieceTemplate;
  PlacedPieceTemplate placedPieceTemplate;
  Tovrin::Engine::Node* content = nullptr;
  Tovrin::Engine::Node* viewport = nullptr;
  Tovrin::Engine::Node* inqueuePieceTrans = nullptr;
  float holderSize = 150;

  void SetData(float pieceSize, std::vector<PlacedPieceData> dataList);
  void Clean();
  PlacedPiece* PushPiece(int index, Tovrin::Engine::Node& parent);
  PlacedPiece* PushFirstPiece(Tovrin::Engine::Node& parent);
  void PullPiece(PlacedPiece& piece);
  void UpdateDataRemoveElement(int index);

  Tovrin::Engine::Node& GetObject(int index) override;
  void ReturnObject(Tovrin::Engine::Node& slot) override;
  void ProvideData(Tovrin::Engine::Node& slot, int idx) override;
  void OnListMoved() override;
  void OnListChildrenChanged();

  const std::vector<PlacedPieceData>& DataList() const { return m_dataList; }
  const std::vector<PlacedPiece*>& ActivePieces() const { return m_activePieces; }
  HorizontalRecyclingList* Strip() const { return m_horizontalScroll; }
  float TrayScale() const { return m_pieceSize > 0 ? holderSize / m_pieceSize : 1; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Tovrin::Engine::Routine FillNextFrame();
  void CreateStrip();
  void CountChanged();

  HorizontalRecyclingList* m_horizontalScroll = nullptr;
  std::vector<PlacedPieceData> m_dataList;
  std::vector<PlacedPiece*> m_activePieces;
  std::stack<Tovrin::Engine::Node*> m_holderPool;
  std::stack<PlacedPiece*> m_piecePool;
  float m_pieceSize = 0;
  bool m_callUpdatePieceList = false;
  bool m_callAnimationPieceList = false;
  bool m_hasData = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
