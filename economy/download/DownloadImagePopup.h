#pragma once
// Offers to remove the watermark of a finished puzzle's picture, by paying coins or by
// watching a rewarded ad, and then saves the full picture; or saves the watermarked picture
// for free. A removal is kept in the puzzle's progress record, so later downloads are free.
// Coins are taken only once the file is written: a save that fails charges nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Texture.h"
#include "shell/popups/NormalPopup.h"

namespace Tovrin::Engine {
class Button;
class Image;
class LocalizedLabel;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class DownloadImagePopup : public NormalPopup {
 public:
  static constexpr float kAdCheckSeconds = 1.0f;

  // --- set with the scene ---
  Tovrin::Engine::Node* watchAdAvailableObj = nullptr;  // the ad offer, shown once an ad is ready
  Tovrin::Engine::Node* watchAdLoadingObj = nullptr;    // its waiting state until then
  Tovrin::Engine::Button* watchAdButton = nullptr;
  Tovrin::Engine::Button* useCoinButton = nullptr;
  Tovrin::Engine::Button* cancelButton = nullptr;
  Tovrin::Engine::LocalizedLabel* costText = nullptr;  // "{0} coins", the argument costToDownload
  int32_t costToDownload = 0;
  Tovrin::Engine::Button* saveWithWatermarkButton = nullptr;  // the free save, watermark kept
  Tovrin::Engine::Image* previewImage = nullptr;              // shows the watermarked picture

  // Keeps the four values (the pictures are lent by the button); then the caller opens the popup.
  void Set(Tovrin::Engine::TexturePtr watermarkTexture, Tovrin::Engine::TexturePtr fullTexture, std::string puzzleId,
           std::function<void()> onUserRemoveWatermark);
  // The delayed save of any picture; the popup closes when it is over.
  void UserSaveTexture(Tovrin::Engine::TexturePtr texture, std::string imageName);

  void PayCoins();
  void WatchAd();
  void SaveWithWatermark();

  const std::string& PuzzleId() const { return m_puzzleId; }
  bool IsBusy() const { return m_busy; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tovrin::Engine::Routine CheckAd();
  void SetBusy(bool busy);

  Tovrin::Engine::TexturePtr m_fullTexture;
  Tovrin::Engine::TexturePtr m_watermarkTexture;
  std::string m_puzzleId;
  std::function<void()> m_onUserRemoveWatermark;
  bool m_busy = false;  // a save or an ad is under way: the buttons wait for it
  uint64_t m_opening = 0;  // answers meant for an earlier opening are ignored
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
