#pragma once
// Who made what ships with the game: every picture's title, author, licence and source, then
// the fonts and the sounds. Rebuilt each time it is shown, so it follows the language.
#include <functional>
#include <string>
#include <vector>

#include "shell/navigation/View.h"

namespace Tovrin::Engine {
class Button;
class Node;
}  // namespace Tovrin::Engine

namespace QuirraStudios::QuirraJigsawPuzzle {

struct CreditsEntry {
  std::string title;
  std::vector<std::string> lines;
};

class CreditsView : public View {
 public:
  static constexpr const char* kTable = "Menus";

  // --- set with the scene ---
  Tovrin::Engine::Button* backButton = nullptr;
  Tovrin::Engine::Node* content = nullptr;  // a vertical layout the entries go into
  std::function<void(Tovrin::Engine::Node& parent, const std::string& heading)> headingTemplate;
  std::function<void(Tovrin::Engine::Node& parent, const CreditsEntry& entry)> entryTemplate;

  // The picture entries in the credits table's order, with localised field names.
  static std::vector<CreditsEntry> PictureEntries();
  static CreditsEntry FontsEntry();
  static CreditsEntry SoundsEntry();
  void Rebuild();

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
