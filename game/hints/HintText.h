#pragma once
// The wallet's hint counter (see CountingText).
#include "shell/CountingText.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class HintText : public CountingText {
 public:
  HintText() : CountingText(EventID::OnHintUpdated) {}

 protected:
  int32_t Stored() const override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
