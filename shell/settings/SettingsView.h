#pragma once
// The settings tab: the sound and auto-lock switches, the language chooser and the version.
// A plain tab screen; its rows carry their own behaviour (SoundEvent, AutoLockEvent,
// LanguageOptionList, VersionText).
#include "shell/navigation/View.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class LanguageOptionList;

class SettingsView : public View {
 public:
  // Set with the scene: the list inside the (closed) language sheet, made when the tab is
  // first shown so that the present language's name is on the tab before the sheet opens.
  LanguageOptionList* languageOptionList = nullptr;

 protected:
  void Awake() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
