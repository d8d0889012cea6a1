#pragma once
// The settings tab and its language sheet, built in code. Needs the platform services installed.
namespace Tovrin::Engine {
class Node;
class Text;
class Toggle;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

class LanguageOptionList;
class LanguageOptionPopup;
class SettingsView;

struct SettingsScreen {
  SettingsView* view = nullptr;
  Tovrin::Engine::Toggle* soundSwitch = nullptr;
  Tovrin::Engine::Toggle* autoLockSwitch = nullptr;
  Tovrin::Engine::Node* languageRow = nullptr;  // opens the sheet
  Tovrin::Engine::Text* languageName = nullptr;
  Tovrin::Engine::Node* creditsRow = nullptr;  // a button; the scene decides what it opens
  LanguageOptionPopup* sheet = nullptr;
  LanguageOptionList* languages = nullptr;
};

// Fills `page` (a stretched screen node) with the settings tab; the sheet starts closed. With an
// `overlay` (a layer stretched over the whole screen, drawn over the page's bars) the sheet and
// its dim go there, and the sheet keeps its buttons above the bottom inset.
SettingsScreen BuildSettingsScreen(Tovrin::Engine::Node& page, Tovrin::Engine::Node* overlay = nullptr);

}  // namespace QuirraStudios::QuirraJigsawPuzzle
