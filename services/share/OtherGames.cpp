/*
 * Leads the player from a button, through a sliding popup, to another game's page. The popup hands
 * its panel and background to SlidingSheet and keeps the returned tween for the next move. A get
 * button inside raises the loading overlay and starts a coroutine that waits, opens the address
 * and lowers the overlay. That coroutine holds no pointer to the button, so it can finish without
 * it.
 */
#include "services/share/OtherGames.h"

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "save/SaveSystem.h"
#include "services/GameAnalytics.h"
#include "shell/navigation/SceneInstance.h"
#include "shell/popups/LoadingPopup.h"
#include "shell/popups/SlidingSheet.h"
#include "shell/SimpleTaskExecutor.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {
// The url is taken by value so that the coroutine owns a copy across the wait; a reference could
// outlive the button's string.
Routine OpenAfterAWhile(std::string url) {
  co_await Seconds(OtherGameGetButton::kWaitBeforeOpen);
  Tovrin::Platform::Services::Device().OpenUrl(url);
  if (LoadingPopup* overlay = LoadingPopup::Instance()) overlay->Close();
}
}  // namespace

// --- OtherGamesPopup ---

OtherGamesPopup* OtherGamesPopup::Instance() { return SceneInstance<OtherGamesPopup>::Get(); }

void OtherGamesPopup::Start() {
  if (quitButton) m_listener = quitButton->onClick.AddListener([this] { Quit(); });
}

void OtherGamesPopup::OnDestroy() {
  if (quitButton && m_listener) quitButton->onClick.RemoveListener(m_listener);
}

// The last tween goes in and the new one replaces it, so SlidingSheet is told of a slide that may
// still be running.
void OtherGamesPopup::Open() { currentTween = SlidingSheet::Open(*this, popup, background, currentTween); }

void OtherGamesPopup::Close() { currentTween = SlidingSheet::Close(*this, popup, background, currentTween); }

// --- OtherGamesButton ---

void OtherGamesButton::Start() {
  // Session 1 returns before hooking, which leaves m_listener at 0 for OnDestroy; from session 2
  // on the button is hooked as usual.
  if (setDelayDisplay && SaveSystem::App().Session <= 1) {
    node().SetActive(false);  // not on the first launch
    return;
  }
  if (button) m_listener = button->onClick.AddListener([this] { OpenPopup(); });
}

void OtherGamesButton::OnDestroy() {
  if (button && m_listener) button->onClick.RemoveListener(m_listener);
}

void OtherGamesButton::OpenPopup() {
  GameAnalytics::LogOpenOtherGamePopup();
  // A popup set with the scene wins over the lookup; with neither, the press is logged and nothing
  // opens.
  if (OtherGamesPopup* popup = otherGamesPopup ? otherGamesPopup : OtherGamesPopup::Instance()) popup->Open();
}

// --- OtherGameGetButton ---

void OtherGameGetButton::Awake() {
  if (!button) button = node().GetComponent<Button>();
}

void OtherGameGetButton::Start() {
  if (button) m_listener = button->onClick.AddListener([this] { OnClick(); });
}

void OtherGameGetButton::OnDestroy() {
  if (button && m_listener) button->onClick.RemoveListener(m_listener);
}

void OtherGameGetButton::OnClick() {
  if (LoadingPopup* overlay = LoadingPopup::Instance()) overlay->Open();
  GameAnalytics::LogClickOtherGame();
  // On the app-wide runner: the overlay closes even if the popup is gone by then.
  Tovrin::Utils::Tasks::SimpleTaskExecutor::RunCoroutine(OpenAfterAWhile(urlAndroid));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
