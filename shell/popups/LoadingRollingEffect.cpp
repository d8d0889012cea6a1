#include "shell/popups/LoadingRollingEffect.h"

#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

Node& LoadingRollingEffect::Rolling() const { return rolling ? *rolling : node(); }

void LoadingRollingEffect::OnEnable() {
  Node& indicator = Rolling();
  Tweens::Kill(&indicator);
  indicator.SetLocalRotation(0);
  // Rotation is counter-clockwise positive: a clockwise turn is -360 from the start angle.
  m_spin = Tweens::Rotate(indicator, -360, kTurnDuration)->From(0.0f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Restart);
}

void LoadingRollingEffect::OnDisable() {
  if (m_spin) m_spin->Kill(false);
  m_spin.reset();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
