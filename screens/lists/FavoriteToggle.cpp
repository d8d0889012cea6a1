/*
 * Binds a toggle to one puzzle's place in the saved favourites. SetData names the puzzle and sets
 * the switch silently; a later change by the player edits the set and saves it.
 */
#include "screens/lists/FavoriteToggle.h"

#include "platform/engine/Node.h"
#include "platform/widgets/Toggle.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
using namespace Tovrin::Engine;

void FavoriteToggle::Awake() {
  if (!toggle) toggle = node().GetComponent<Toggle>();
  if (!toggle) return;
  hooked_ = toggle;
  listener_ = toggle->onValueChanged.AddListener([this](bool on) { OnValueChanged(on); });
}

void FavoriteToggle::OnDestroy() {
  if (Toggle* t = hooked_.Get()) t->onValueChanged.RemoveListener(listener_);
}

void FavoriteToggle::SetData(const std::string& puzzleId) {
  m_puzzleId = puzzleId;
  // Looked up here as well, since SetData may be called before Awake has run.
  if (!toggle) toggle = node().GetComponent<Toggle>();
  // Setting it without notification keeps a reused tile from writing to the favourites just by
  // showing another puzzle.
  if (toggle) toggle->SetIsOnWithoutNotify(SaveSystem::FavoritedPuzzles().Contains(puzzleId));
}

void FavoriteToggle::OnValueChanged(bool isOn) {
  // Until SetData has named a puzzle there is nothing to store.
  if (m_puzzleId.empty()) return;
  auto& favourites = SaveSystem::FavoritedPuzzles();
  if (isOn)
    favourites.Add(m_puzzleId);
  else
    favourites.Remove(m_puzzleId);
  SaveSystem::SaveFavoritedPuzzles();
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
