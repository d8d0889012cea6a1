#pragma once
// The dark silhouettes of the unsolved places, drawn as one board-sized picture instead of a
// picture per cell. A place that changes re-makes only its part; the picture is made at the
// size the board is shown at, and made again once a zoom has settled far from it.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Texture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class BoardDarkness : public Tovrin::Engine::Component {
 public:
  // An N x N board, every place light; the picture is made on the next late update.
  void SetSize(int size);
  void Clean() { SetSize(0); }
  void SetDark(int index, bool dark);
  bool IsDark(int index) const;
  void SetColor(const Tovrin::Engine::Color& color);

  // The layer's picture: the colour, with the silhouettes' coverage as opacity, kept as that
  // opacity alone (a byte a pixel); nullptr before it is made.
  Tovrin::Engine::TexturePtr Picture() const { return m_picture; }

  // Stretched over the board. The colour is painted into the picture rather than tinting it:
  // a tinted copy is many times slower in the software renderer.
  Tovrin::Engine::RawImage* image = nullptr;

 protected:
  void LateUpdate() override;

 private:
  int WantedSide() const;
  void Remake(int side);
  void Paint(int index, uint8_t* coverage, int side) const;

  int m_size = 0;
  std::vector<uint8_t> m_dark;
  std::vector<int> m_dirty;
  bool m_allDirty = false;
  int m_pendingSide = 0, m_steadyFrames = 0;
  Tovrin::Rgba32 m_color{0, 0, 0, 255};
  Tovrin::Engine::TexturePtr m_picture;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
