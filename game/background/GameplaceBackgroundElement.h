#pragma once
// A swatch of the background chooser: a button in the background's colour with a selection
// mark. Every live swatch is listed in `buttons`, so a click can move the mark.
#include <vector>

#include "game/background/GameplaceBackground.h"
#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Button;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class GameplaceBackgroundElement : public Tovrin::Engine::Component {
 public:
  // Every swatch created and not yet destroyed.
  static const std::vector<GameplaceBackgroundElement*>& Buttons() { return buttons; }

  void Set(const GameplaceBackground& background);
  // Moves the selection mark here; with updateui the background is chosen too.
  void Select(bool updateui);
  void Deselect();
  const GameplaceBackground& Background() const { return m_background; }
  bool IsSelected() const;

  // --- set with the scene ---
  Tovrin::Engine::Button* button = nullptr;
  Tovrin::Engine::Node* selectorObj = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static inline std::vector<GameplaceBackgroundElement*> buttons;
  GameplaceBackground m_background;
  int m_clickListener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
