/*
 * Keeps the text and drawn vertical scale of the last fit and compares them each frame, so a fit
 * is repeated only when one differs. A change to the padding, font size or width limits alone
 * needs a direct call to Fit. Each fit measures the word at full size, settles the pill's width,
 * then shrinks the font if the word still overflows.
 */
#include "shell/fitting/FitPillToLabel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/widgets/text/Text.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void FitPillToLabel::LateUpdate() {
  if (!label) return;
  if (label->text() != fittedText_ || std::fabs(label->node().LossyScale().y) != fittedScale_) Fit();
}

void FitPillToLabel::Fit() {
  if (!label) return;
  fittedText_ = label->text();
  const float scale = std::fabs(label->node().LossyScale().y);
  fittedScale_ = scale;
  label->SetFontSize(fontSize);
  const float word = label->PreferredWidth();
  // With the defaults, a word 140 wide asks for 176, is held to 166 and leaves 130 of room, so the
  // font starts at 30 * 130 / 140, about 27.9. The inner max keeps the bounds in the order
  // std::clamp requires.
  const float width = std::clamp(word + 2 * padding, minWidth, std::max(minWidth, maxWidth));
  const float room = width - 2 * padding;
  if (word > room && word > 0) {
    // Glyphs come in whole pixels: step down a pixel at a time until the word fits.
    const float unitsPerPixel = scale > 1e-4f ? 1 / scale : 1;
    float size = fontSize * room / word;
    label->SetFontSize(size);
    for (int i = 0; i < 8 && label->PreferredWidth() > room && size > unitsPerPixel; ++i) {
      size -= unitsPerPixel;
      label->SetFontSize(size);
    }
  }
  Node& pill = node();
  if (pill.sizeDelta().x != width) pill.SetSizeDelta({width, pill.sizeDelta().y});
  Node& text = label->node();
  // Skipped when the label sits on the pill's own node, where it would overwrite the width just
  // set.
  if (&text != &pill && text.sizeDelta() != Vec2{-2 * padding, 0}) text.SetSizeDelta({-2 * padding, 0});
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
