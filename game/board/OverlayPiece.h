#pragma once
// The board cells: each place shows a dark piece-shaped silhouette until it is solved, then
// only a piece outline over the picture.
#include <vector>

#include "game/PlacedPieceType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Tween.h"
#include "shell/EventCallback.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

struct OverlayPieceData {
  PlacedPieceType Type = PlacedPieceType::None;
  int Index = 0;
};

class OverlayShadowPiece : public Tovrin::Engine::Component {
 public:
  void SetData(Tovrin::Engine::TexturePtr texture);
  void SetState(bool active);
  Tovrin::Engine::Image* image = nullptr;
};

class BoardDarkness;

class OverlayPiece : public Tovrin::Engine::Component {
 public:
  // The empty-cell colour: the darker colour of the chosen board background.
  static Tovrin::Engine::Color DarkerColor();
  // Recolours the silhouette, keeping its opacity.
  void SetSilhouetteColor(Tovrin::Engine::Color color);

  void SetData(OverlayPieceData data);
  void SetShadow(OverlayShadowPiece* shadow) { m_shadow = shadow; }
  // The board-wide layer that draws the resting silhouette; this cell's own image shows only
  // its flash and its highlight.
  void SetDarkness(BoardDarkness* darkness) { m_darkness = darkness; }
  void SetUI(bool showOverlay, bool showShadow);
  void BlurIfCorrect(bool blur);
  void CorrectAnim();

  const OverlayPieceData& Data() const { return m_data; }
  bool OverlayShown() const;
  bool ShadowShown() const;
  Tovrin::Engine::Image* contentImg = nullptr;

 private:
  void StopFades();
  OverlayPieceData m_data;
  OverlayShadowPiece* m_shadow = nullptr;
  BoardDarkness* m_darkness = nullptr;
  Tovrin::Engine::TweenPtr m_anim;
};

// The grid of cells laid exactly over the board picture, row by row from the top-left. Its
// cells follow the board background as the player changes it.
class OverlayPieceList : public Tovrin::Engine::Component {
 public:
  // The cells of an N x N grid by flat index; earlier cells are destroyed first.
  std::vector<OverlayPiece*> SetData(int size);
  void Clean();

  Tovrin::Engine::Node* contentGrid = nullptr;
  Tovrin::Engine::Node* shadowGrid = nullptr;
  BoardDarkness* darkness = nullptr;  // the unsolved places' silhouettes, one picture for the board

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBackgroundUpdated(const Tovrin::Utils::EventParam& param);
  std::vector<OverlayPiece*> m_objects;
  std::vector<OverlayShadowPiece*> m_shadows;
  int m_size = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
