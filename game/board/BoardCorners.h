#pragma once
// Hides the board's square corners outside the picture's rounded ones. The cells (their
// darkness, shadows and flashes) are square, so at each corner of the board a cap in the
// background's colour covers what lies outside the picture's corner curve. The caps follow the
// picture mask's corner size, which changes with the difficulty.
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class BoardCorners : public Tovrin::Engine::Component {
 public:
  const Tovrin::Engine::Image* pictureMask = nullptr;  // the sliced rounded mask of the board picture

  // Builds the four caps under `node`, stretched over the board content; they cover what is
  // drawn before them.
  static BoardCorners& Create(Tovrin::Engine::Node& node, const Tovrin::Engine::Image& pictureMask);

 protected:
  void LateUpdate() override;

 private:
  void Fit();
  std::array<Tovrin::Engine::Node*, 4> m_caps{};
  float m_side = -1;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
