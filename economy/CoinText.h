#pragma once
// The wallet's coin counter (see CountingText).
#include "shell/CountingText.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class CoinText : public CountingText {
 public:
  CoinText() : CountingText(EventID::OnCoinUpdated) {}

 protected:
  int32_t Stored() const override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
