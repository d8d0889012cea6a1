#pragma once
// Keeps a node hanging from its parent's bottom edge its designed distance above the bottom
// safe-area inset (the home indicator, a gesture bar), following the insets when they change.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/services/DeviceInfo.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class AboveBottomInset : public Tovrin::Engine::Component {
 public:
  void Apply();

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void OnDestroy() override;

 private:
  float designedY_ = 0;  // layout units over the parent's bottom edge, as built
  std::optional<Tovrin::Platform::DeviceInfo::ListenerId> listener_;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
