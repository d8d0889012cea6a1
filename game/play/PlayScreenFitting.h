#pragma once
// Keeps the parts of a play screen where PlayLayout puts them on this screen, and fits them
// again when the device reports new safe-area insets (a phone reports them after start).
// Parts are built at their place in the phone's column; following one records that place.
#include <optional>
#include <vector>

#include "game/board/PlayLayout.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/services/DeviceInfo.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class PlayScreenFitting : public Tovrin::Engine::Component {
 public:
  enum class Span {
    Column,     // keeps its width in the column and scales with it
    SafeWidth,  // scales with the column but spans the safe area's width (the tray)
  };
  using Band = PlayLayout::Band;
  // `node` hangs from the top edge of a parent that spans the screen (its anchors are one
  // point with y = 1); its current place and size are read as its place in the column.
  void Follow(Tovrin::Engine::Node& node, Band band, Span span = Span::Column);
  void Apply();
  const PlayLayout& Layout() const { return layout_; }

 protected:
  void Awake() override;
  void OnEnable() override { Apply(); }
  void OnDestroy() override;

 private:
  struct Part {
    Tovrin::Engine::WeakRef<Tovrin::Engine::Node> node;
    float x = 0, top = 0;  // in the column: from its centre, and down from its top
    Tovrin::Engine::Vec2 size;
    Band band = Band::Top;
    Span span = Span::Column;
  };
  std::vector<Part> parts_;
  PlayLayout layout_;
  std::optional<Tovrin::Platform::DeviceInfo::ListenerId> listener_;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
