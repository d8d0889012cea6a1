#pragma once
// The piece tray: a horizontal strip under the board holding the pieces that are neither
// solved nor on the board. The strip is the platform's recycling list in its horizontal mode:
// only the slots in view and their pieces exist as objects, and both are pooled. Piece
// objects are not children of slots: they follow them, so a change of order makes the pieces
// glide to their new slots. Pools and the piece list hold weak references: an object
// destroyed behind the tray's back is skipped, never touched.
#include <functional>
#include <stack>
#include <vector>

#include "game/PlacedPieceData.h"
#include "game/board/PlacedPieceTemplate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/widgets/RecyclingList.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PlacedPiece;

class InQueueElement : public Tovrin::Engine::Component {
 public:
  int Index = 0;
};

class InQueueList : public Tovrin::Engine::Component,
                    public Tovrin::Engine::IRecyclingRowSource,
                    public Tovrin::Engine::IRecyclingDataSource {
 public:
  // Builds a slot object under the given parent.
  std::function<InQueueElement&(Tovrin::Engine::Node& parent)> holderPieceTemplate;
  PlacedPieceTemplate placedPieceTemplate;
  Tovrin::Engine::Node* content = nullptr;
  Tovrin::Engine::Node* viewport = nullptr;
  Tovrin::Engine::Node* inqueuePieceTrans = nullptr;
  float holderSize = 150;
  float slotSide = 200;  // the strip's cells, in layout units
  float slotSpacing = 4;
  float stripPadding = 16;  // before the first slot and after the last

  void SetData(float pieceSize, std::vector<PlacedPieceData> dataList);
  void Clean();
  PlacedPiece* PushPiece(int index, Tovrin::Engine::Node& parent);
  PlacedPiece* PushFirstPiece(Tovrin::Engine::Node& parent);
  void PullPiece(PlacedPiece& piece);
  void UpdateDataRemoveElement(int index);

  Tovrin::Engine::Node& GetObject(int index) override;
  void ReturnObject(Tovrin::Engine::Node& slot) override;
  void ProvideData(Tovrin::Engine::Node& slot, int idx) override;
  // Called once the strip's own late step (its glide) has moved the slots this frame.
  void OnListMoved();
  void OnListChildrenChanged();

  const std::vector<PlacedPieceData>& DataList() const { return m_dataList; }
  // The piece object of each tray position; null for positions out of view.
  std::vector<PlacedPiece*> ActivePieces() const;
  Tovrin::Engine::RecyclingList* Strip() const { return m_horizontalScroll; }
  float TrayScale() const { return m_pieceSize > 0 ? holderSize / m_pieceSize : 1; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Tovrin::Engine::Routine FillNextFrame();
  void CreateStrip();
  void CountChanged();

  // The next pooled object still alive, or null.
  template <typename T>
  static T* PopLive(std::stack<Tovrin::Engine::WeakRef<T>>& pool);
  void PoolPiece(PlacedPiece& piece);

  Tovrin::Engine::RecyclingList* m_horizontalScroll = nullptr;
  std::vector<PlacedPieceData> m_dataList;
  std::vector<Tovrin::Engine::WeakRef<PlacedPiece>> m_activePieces;
  std::stack<Tovrin::Engine::WeakRef<Tovrin::Engine::Node>> m_holderPool;
  std::stack<Tovrin::Engine::WeakRef<PlacedPiece>> m_piecePool;
  float m_pieceSize = 0;
  bool m_callUpdatePieceList = false;
  bool m_callAnimationPieceList = false;
  bool m_hasData = false;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
