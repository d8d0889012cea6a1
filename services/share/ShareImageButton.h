#pragma once
// Shares a finished puzzle's picture, always with the watermark: the watermarked copy is made
// at the first share and kept until another puzzle is set or the button is switched off.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class ShareImageButton : public Tovrin::Engine::Component {
 public:
  static constexpr float kWaitBeforeShare = 1.0f;

  // --- set with the scene ---
  Tovrin::Engine::Button* button = nullptr;
  // The watermark composition of the picture download (a new readable picture, or null).
  std::function<Tovrin::Engine::TexturePtr(const Tovrin::Engine::TexturePtr&)> composeWatermark;

  // Keeps the puzzle and its picture (lent by the screen); forgets an earlier watermarked copy.
  void Set(std::string puzzleId, Tovrin::Engine::TexturePtr texture);

  const Tovrin::Engine::TexturePtr& WatermarkTexture() const { return m_watermarkTexture; }
  bool IsSharing() const { return m_sharing; }

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnClick();
  static Tovrin::Engine::Routine Share(Tovrin::Engine::WeakRef<ShareImageButton> self);
  void ReleaseWatermark();

  std::string m_puzzleId;
  Tovrin::Engine::TexturePtr m_texture;           // the screen's; never freed here
  Tovrin::Engine::TexturePtr m_watermarkTexture;  // ours
  bool m_sharing = false;
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
