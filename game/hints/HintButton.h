#pragma once
// The hint button: spends one hint from the wallet to put a piece into its place by itself.
// Its badge shows the hints left, or an add mark when none is left.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "shell/EventCallback.h"

namespace Tovrin::Engine {
class Button;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class HintButton : public Tovrin::Engine::Component {
 public:
  void Use();
  void SetData(int hintAmount);
  // Shows the wallet's count again; the board calls it whenever it is cleaned.
  void Clean();

  // --- set with the scene ---
  Tovrin::Engine::Button* button = nullptr;
  Tovrin::Engine::Node* amountObj = nullptr;
  Tovrin::Engine::Text* hintAmountText = nullptr;
  Tovrin::Engine::Node* addObj = nullptr;
  // Opens the get-hint popup (hints for an ad or for coins); empty until that popup exists.
  std::function<void()> openGetHintPopup;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnHintUpdated(const Tovrin::Utils::EventParam& param);
  int m_clickListener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
