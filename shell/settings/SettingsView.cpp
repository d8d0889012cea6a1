/*
 * Has the language list initialize itself as the tab wakes; without one, does nothing.
 */
#include "shell/settings/SettingsView.h"

#include "shell/language/LanguageOptionList.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

void SettingsView::Awake() {
  if (languageOptionList) languageOptionList->Initialize();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
