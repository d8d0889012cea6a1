/*
 * Draws the state of a Toggle without changing it. Awake records the off look, from which OnSwitch
 * works; Start then shows the present state at once and listens for changes, which are animated.
 */
#include "shell/settings/SwitchToggle.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/widgets/Toggle.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

void SwitchToggle::Awake() {
  backgroundImage = node().GetComponent<Image>();
  if (backgroundImage) backgroundDefaultColor = backgroundImage->color;
  // Must be read before OnSwitch first moves the knob, since both end positions derive from it.
  if (uiHandleRectTransform) handlePositionX = uiHandleRectTransform->anchoredPosition().x;
  toggle = node().GetComponent<Toggle>();
}

void SwitchToggle::Start() {
  if (!toggle) return;
  WeakRef<SwitchToggle> self(this);
  m_listener = toggle->onValueChanged.AddListener([self](bool on) {
    if (SwitchToggle* s = self.Get()) s->OnSwitch(on, true);
  });
  // Off needs no call, as the look recorded in Awake is the off look.
  if (toggle->isOn()) OnSwitch(true, false);
}

void SwitchToggle::OnDestroy() {
  if (toggle && m_listener) toggle->onValueChanged.RemoveListener(m_listener);
  m_listener = 0;
}

// On: the knob mirrored about the track's centre and the active colour; off: where it was made.
void SwitchToggle::OnSwitch(bool on, bool animated) {
  // With an off position of -20 the knob goes to 20 when on; this needs x measured from the
  // track's centre.
  const float x = on ? -handlePositionX : handlePositionX;
  const Color colour = on ? backgroundActiveColor : backgroundDefaultColor;
  if (!animated) {
    if (uiHandleRectTransform) uiHandleRectTransform->SetAnchoredPosition({x, uiHandleRectTransform->anchoredPosition().y});
    if (backgroundImage) backgroundImage->color = colour;
    return;
  }
  if (uiHandleRectTransform) {
    // A second flip within 0.3 seconds would otherwise leave two tweens pulling the knob to
    // opposite sides.
    Tweens::Kill(uiHandleRectTransform);
    Tweens::AnchorPosX(*uiHandleRectTransform, x, kKnobDuration)->SetEase(Ease::InOutBack);
  }
  if (backgroundImage) {
    Tweens::Kill(static_cast<Graphic*>(backgroundImage));
    Tweens::Colour(*backgroundImage, colour, kTrackDuration);
  }
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
