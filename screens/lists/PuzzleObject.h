#pragma once
// One tile of a puzzle list: the rounded cover through the picture store, the new label, the
// heart, the in-progress percentage or the solved mark. Pressing it (possible once the cover
// is there) opens the puzzle's detail screen.
#include <cstdint>
#include <string>

#include "content/PuzzleData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Tween.h"

namespace Tovrin::Engine {
class Button;
class CanvasGroup;
class Node;
class Text;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class FavoriteToggle;
class RoundedImage;

class PuzzleObject : public Tovrin::Engine::Component {
 public:
  static constexpr float kFadeDuration = 0.5f;

  // --- set with the scene ---
  RoundedImage* image = nullptr;
  Tovrin::Engine::Button* button = nullptr;
  Tovrin::Engine::Node* placeholdObj = nullptr;
  FavoriteToggle* favoriteToggle = nullptr;
  Tovrin::Engine::Node* newLabelObj = nullptr;
  Tovrin::Engine::Node* inprogressHolderObj = nullptr;
  Tovrin::Engine::Text* inprogressPercentText = nullptr;
  Tovrin::Engine::Node* solvedObj = nullptr;
  Tovrin::Engine::CanvasGroup* holdFade = nullptr;

  void Set(PuzzleDataPtr data);
  const PuzzleDataPtr& Data() const { return m_puzzleData; }
  const Tovrin::Engine::TexturePtr& Picture() const { return m_texture; }
  void OnButtonPress();

  // "p%" for solved of total pieces: truncated, at least 1.
  static std::string ProgressPercentText(std::int32_t solvedPieces, std::int32_t numberOfPieces);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPicture(const std::string& url, std::int32_t requestId, Tovrin::Engine::TexturePtr texture);
  void StopFade();
  PuzzleDataPtr m_puzzleData;
  Tovrin::Engine::TexturePtr m_texture;
  std::int32_t m_requestId = -1;
  std::string m_path;
  bool m_fadeIn = false;
  Tovrin::Engine::TweenPtr m_fade;
  int listener_ = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
