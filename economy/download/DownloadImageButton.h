#pragma once
// The download button of the victory and detail screens: saves the full picture at once when
// the puzzle's watermark has been removed, otherwise opens the download popup with the
// watermarked picture, made on first need and kept while the same puzzle is shown.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"

namespace Tovrin::Engine {
class Button;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class DownloadImageButton : public Tovrin::Engine::Component {
 public:
  // --- set with the scene ---
  Tovrin::Engine::Button* button = nullptr;

  // Keeps the three values; a watermarked picture made for an earlier puzzle is released.
  void Set(const std::string& puzzleId, Tovrin::Engine::TexturePtr texture, std::function<void()> onUserRemoveWatermark);
  void OnClick();

  const std::string& PuzzleId() const { return m_puzzleId; }
  const Tovrin::Engine::TexturePtr& WatermarkTexture() const { return m_watermarkTexture; }

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void ReleaseWatermark();

  std::string m_puzzleId;
  Tovrin::Engine::TexturePtr m_texture;           // the screen's; never released here
  Tovrin::Engine::TexturePtr m_watermarkTexture;  // this button's own
  std::function<void()> m_onUserRemoveWatermark;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
