#pragma once
// Where code finds the popups. They live in the main scene from start-up, inactive until shown;
// the references are set with the scene.
#include "platform/engine/Component.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class GetCoinPopup;
class GetHintPopup;
class GetHintRewardedInterstitialPopup;
class LoadingPopup;
class UsernamePopup;
class GameplaceBackgroundPopup;
class CoinsRewardPopup;
class PausePopup;
class DownloadImagePopup;
class ConfirmDeletePuzzlePopup;
class RequestATTPopup;
class RequestNotificationPopup;

class PopupManager : public Tovrin::Engine::Component {
 public:
  // The scene's PopupManager (inactive ones included), or null when the scene has none.
  static PopupManager* Instance();

  // --- set with the scene ---
  ::QuirraStudios::QuirraJigsawPuzzle::GetCoinPopup* _getCoinPopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::GetHintPopup* _getHintPopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::GetHintRewardedInterstitialPopup* _getHintRewardedInterstitialPopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::LoadingPopup* _loadingPopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::UsernamePopup* _usernamePopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::GameplaceBackgroundPopup* _backgroundPopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::CoinsRewardPopup* _coinsRewardPopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::PausePopup* _pausePopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::DownloadImagePopup* _downloadImagePopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::ConfirmDeletePuzzlePopup* _confirmDeletePuzzlePopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::RequestATTPopup* _requestATTPopup = nullptr;
  ::QuirraStudios::QuirraJigsawPuzzle::RequestNotificationPopup* _requestNotificationPopup = nullptr;

  // --- the same references, by the popups' names ---
  auto GetCoinPopup() const { return _getCoinPopup; }
  auto GetHintPopup() const { return _getHintPopup; }
  auto GetHintRewardedInterstitialPopup() const { return _getHintRewardedInterstitialPopup; }
  auto LoadingPopup() const { return _loadingPopup; }
  auto UsernamePopup() const { return _usernamePopup; }
  auto BackgroundPopup() const { return _backgroundPopup; }
  auto CoinsRewardPopup() const { return _coinsRewardPopup; }
  auto PausePopup() const { return _pausePopup; }
  auto DownloadImagePopup() const { return _downloadImagePopup; }
  auto ConfirmDeletePuzzlePopup() const { return _confirmDeletePuzzlePopup; }
  auto RequestATTPopup() const { return _requestATTPopup; }
  auto RequestNotificationPopup() const { return _requestNotificationPopup; }
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
