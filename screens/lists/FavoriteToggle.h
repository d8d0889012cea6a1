#pragma once
// The heart on a tile, the detail screen and the victory screen: on adds the puzzle to the
// saved favourites, off removes it; either way the set is saved at once.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace Tovrin::Engine {
class Toggle;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class FavoriteToggle : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Toggle* toggle = nullptr;  // the own object's switch when not set

  // Shows whether the puzzle is a favourite, without raising a change.
  void SetData(const std::string& puzzleId);
  const std::string& PuzzleId() const { return m_puzzleId; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnValueChanged(bool isOn);
  std::string m_puzzleId;
  Tovrin::Engine::WeakRef<Tovrin::Engine::Toggle> hooked_;
  int listener_ = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
