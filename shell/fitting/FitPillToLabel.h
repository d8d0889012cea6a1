#pragma once
// Sizes a pill to the word on it: the word's width plus `padding` at each end, between
// `minWidth` and `maxWidth`; a word too long for `maxWidth` is drawn smaller rather than
// touching the pill's rounded ends. The pill grows from its pivot. Fitted again whenever the
// word (a language change) or its drawn scale changes.
#include <string>

#include "platform/engine/Component.h"

namespace Tovrin::Engine {
class Text;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class FitPillToLabel : public Tovrin::Engine::Component {
 public:
  Tovrin::Engine::Text* label = nullptr;  // a child stretched over the pill, one line
  float fontSize = 30;                    // the word's size when it fits
  float padding = 18;
  float minWidth = 150;
  float maxWidth = 166;

  void Fit();

 protected:
  void Awake() override { Fit(); }
  void LateUpdate() override;

 private:
  std::string fittedText_;
  float fittedScale_ = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
