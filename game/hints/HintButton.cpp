/*
 * Spends hints from the saved wallet and keeps the badge in step with it. A press runs Use, which
 * places a piece, charges and saves, then posts the new count; the listener registered in Awake
 * brings that count back to SetData.
 */
#include "game/hints/HintButton.h"

#include <any>
#include <string>

#include "shell/audio/AudioManager.h"
#include "game/board/GameplaceController.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/text/Text.h"
#include "save/SaveSystem.h"
#include "shell/EventDispatcher.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void HintButton::Awake() {
  EventDispatcher::RegisterListener(EventID::OnHintUpdated, EventCallback(this, &HintButton::OnHintUpdated));
}

void HintButton::Start() {
  if (button) m_clickListener = button->onClick.AddListener([this] { Use(); });
  SetData(SaveSystem::App().Hint);
}

void HintButton::OnDestroy() {
  // Zero means that Start added no click listener.
  if (button && m_clickListener) button->onClick.RemoveListener(m_clickListener);
  EventDispatcher::RemoveListener(EventID::OnHintUpdated, EventCallback(this, &HintButton::OnHintUpdated));
}

void HintButton::Use() {
  AppSaveData& app = SaveSystem::App();
  // An empty wallet leads to the popup and leaves the board untouched.
  if (app.Hint <= 0) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::Click);
    if (openGetHintPopup) openGetHintPopup();
    return;
  }
  GameplaceController* board = GameplaceController::Current();
  if (!board || !board->AutoCorrectAPiece()) return;  // nothing placed, nothing charged
  // The charge is saved before the event goes out, so listeners that read the wallet find the new
  // count.
  app.Hint -= 1;
  SaveSystem::SaveApp();
  EventDispatcher::PostEvent(EventID::OnHintUpdated, app.Hint);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioManager::SoundType::HintAutoCorrect);
}

void HintButton::SetData(int hintAmount) {
  const bool none = hintAmount <= 0;
  if (addObj) addObj->SetActive(none);
  if (amountObj) amountObj->SetActive(!none);
  // At zero the old number stays in the text, hidden with its node.
  if (!none && hintAmountText) hintAmountText->SetText(std::to_string(hintAmount));
}

void HintButton::Clean() { SetData(SaveSystem::App().Hint); }

void HintButton::OnHintUpdated(const Tovrin::Utils::EventParam& param) {
  // The cast matches the exact type only; a payload of another type gives null and leaves the
  // badge as it was.
  if (const auto* count = std::any_cast<int32_t>(&param)) SetData(*count);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
