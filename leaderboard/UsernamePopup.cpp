/*
 * Lets the player edit the saved name. OnEnable puts the saved name in the field, OnEndEdit masks
 * or restores the typed text, and SubmitButtonPress cleans and saves it, closes the popup and
 * resets the leaderboard options, which loads the monthly board again. Update shifts the panel as
 * the screen keyboard comes and goes.
 */
#include "leaderboard/UsernamePopup.h"

#include "leaderboard/BadWords.h"
#include "leaderboard/LeaderboardOptions.h"
#include "leaderboard/PlayerName.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenShortcuts.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/Services.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/TextInput.h"
#include "save/SaveSystem.h"
#include "shell/Debugger.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

using namespace Tovrin::Engine;

namespace {

// Empty text counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

std::string CurrentName() { return SaveSystem::App().Username.value_or(""); }

}  // namespace

void UsernamePopup::Start() {
  if (submitButton) submitButton->onClick.AddListener([this] { SubmitButtonPress(); });
  if (backButton) backButton->onClick.AddListener([this] { Close(); });
  if (inputField) {
    inputField->characterLimit = static_cast<int>(PlayerName::kMaxLength);
    inputField->onEndEdit.AddListener([this](const std::string& text) { OnEndEdit(text); });
  }
}

void UsernamePopup::OnEnable() {
  // Drops text left over from an edit that was closed without submitting.
  if (inputField) inputField->SetTextWithoutNotify(CurrentName());
}

void UsernamePopup::OnEndEdit(const std::string& editedText) {
  if (!inputField) return;
  if (IsBlank(editedText)) {
    inputField->SetTextWithoutNotify(CurrentName());
    return;
  }
  inputField->SetTextWithoutNotify(BadWords::MaskFirst(editedText, BadWords::Load()));
}

void UsernamePopup::SubmitButtonPress() {
  // A blank or unprintable text would post a record no board accepts: the name stays.
  const std::string name = PlayerName::Clean(inputField ? inputField->text() : "");
  if (!IsBlank(name)) {
    // Saved before ResetOptions, because the board load it starts reads the name from the save.
    SaveSystem::App().Username = name;
    SaveSystem::SaveApp();
  }
  Close();
  if (leaderboardOptions) leaderboardOptions->ResetOptions();
}

void UsernamePopup::Update() {
  const bool visible = Tovrin::Platform::Services::Device().IsScreenKeyboardVisible();
  // Only a change of state gets past here; otherwise the movement below would be restarted on
  // every update.
  if (visible == keyboardVisible) return;
  keyboardVisible = visible;
  Tovrin::Utils::Debugger::Log([visible] { return std::string("onTouchScreenKeyboardStatusChanged: ") + (visible ? "True" : "False"); });
  if (!panel) return;
  Tweens::Kill(panel, true);  // finish any running movement at once
  Tweens::AnchorPosY(*panel, visible ? openKeyboardPosY : 0.0f, kKeyboardMoveSeconds);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
