/*
 * Raises a node by the bottom safe-area inset, converted from pixels to layout units. Awake
 * records the designed height before it subscribes to inset changes, and each Apply starts from
 * that height, so repeated calls do not add up.
 */
#include "shell/fitting/AboveBottomInset.h"

#include <algorithm>

#include "platform/engine/EngineCore.h"
#include "platform/engine/Node.h"
#include "platform/services/Services.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void AboveBottomInset::Awake() {
  designedY_ = node().anchoredPosition().y;
  listener_ = Tovrin::Platform::Services::Device().AddInsetsListener([this](const auto&) { Apply(); });
  Apply();
}

void AboveBottomInset::OnDestroy() {
  if (listener_) Tovrin::Platform::Services::Device().RemoveInsetsListener(*listener_);
}

void AboveBottomInset::Apply() {
  auto* engine = EngineCore::CurrentOrNull();
  const float pixelsPerUnit = engine && engine->CanvasScale() > 0 ? engine->CanvasScale() : 1.0f;
  const int inset = std::max(Tovrin::Platform::Services::Device().SafeArea().y, 0);
  // With a 102-pixel inset at canvas scale 3, a node designed at 20 moves to 20 + 34 = 54.
  node().SetAnchoredPosition({node().anchoredPosition().x, designedY_ + inset / pixelsPerUnit});
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
