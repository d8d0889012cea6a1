#pragma once
// The localised messages that code shows itself (toasts, button labels), so that callers ask
// for, say, NotEnoughCoins() instead of naming a table and a key:
//
//   if (auto* texts = LocalizedManager::Instance())
//     Toast::Show(texts->ReceiveCoinSuccess().GetLocalizedString(coins), 2.5f, false);
//
// The two "received" messages take the amount as {0} (written "{0:N0}" in the tables, so the
// language's own digit grouping applies).
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/widgets/localization/LocalizedString.h"

namespace Tovrin::Engine {
class LocalizedLabel;
}

namespace QuirraStudios::QuirraJigsawPuzzle {

class LocalizedManager : public Tovrin::Engine::Component {
 public:
  using LocalizedString = Tovrin::Platform::LocalizedString;

  // The table the game's own shared texts are in (assets/Localization/UI Texts.tsv).
  static constexpr std::string_view kTable = "UI Texts";

  // The scene's instance (inactive ones included), or null when the scene has none.
  static LocalizedManager* Instance();

  // Set with the scene (BindGameTexts points each at its entry of kTable).
  LocalizedString receiveCoinSuccess;
  LocalizedString receiveHintSuccess;
  LocalizedString checkYourInternet;
  LocalizedString imageSavedSuccess;
  LocalizedString imageSavedFailed;
  LocalizedString wait;
  LocalizedString free;
  LocalizedString notEnoughCoins;
  LocalizedString loadLeaderboardFailed;
  LocalizedString watchAd;

  const LocalizedString& ReceiveCoinSuccess() const { return receiveCoinSuccess; }
  const LocalizedString& ReceiveHintSuccess() const { return receiveHintSuccess; }
  const LocalizedString& CheckYourInternet() const { return checkYourInternet; }
  const LocalizedString& ImageSavedSuccess() const { return imageSavedSuccess; }
  const LocalizedString& ImageSavedFailed() const { return imageSavedFailed; }
  const LocalizedString& Wait() const { return wait; }
  const LocalizedString& Free() const { return free; }
  const LocalizedString& NotEnoughCoins() const { return notEnoughCoins; }
  const LocalizedString& LoadLeaderboardFailed() const { return loadLeaderboardFailed; }
  const LocalizedString& WatchAd() const { return watchAd; }

  // Points every handle at its entry of kTable.
  void BindGameTexts();

  // Shows one of these texts on `label`, e.g. ShowOn(caption, &LocalizedManager::Wait); nothing
  // without a label or without the scene's instance.
  static void ShowOn(Tovrin::Engine::LocalizedLabel* label, const LocalizedString& (LocalizedManager::*text)() const);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
