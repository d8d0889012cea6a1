#pragma once
// The language chooser's list: one button per language the localisation system offers, in its
// order, named and labelled with the language's native name. The present language is shown in
// `selectedLanguageText` and its button is hidden; the first and last shown buttons get the
// rounded-top and rounded-bottom backgrounds. Choosing a button selects its language.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Texture.h"

namespace Tovrin::Engine {
class Text;
}
namespace Tovrin::Platform {
class LocalizationSystem;
struct Locale;
}  // namespace Tovrin::Platform

namespace QuirraStudios::QuirraJigsawPuzzle {

// How a language button is made: a plain full-width row with a centred label.
struct LanguageButtonTemplate {
  float height = 150;
  float fontSize = 50;
  Tovrin::Engine::Color background = Tovrin::Engine::Color::White();
  Tovrin::Engine::Color labelColor = Tovrin::Engine::Color::Black();
  // Whatever else the scene wants on each button (a sound, closing the sheet on a choice).
  std::function<void(Tovrin::Engine::Node& button)> decorate;
  // A new button under `parent`: a Button with an Image and a "Label" Text child.
  Tovrin::Engine::Node& Instantiate(Tovrin::Engine::Node& parent) const;
};

class LanguageOptionList : public Tovrin::Engine::Component {
 public:
  static constexpr float kRoundPixelsPerUnit = 4.5f;

  // Set with the scene.
  Tovrin::Engine::Text* selectedLanguageText = nullptr;
  LanguageButtonTemplate sampleButton;
  Tovrin::Engine::Sprite topRoundTex;
  Tovrin::Engine::Sprite bottomRoundTex;

  // Makes the buttons once the selected language is known; runs when the list starts, or
  // earlier when the screen holding it asks (so the label is right before the sheet opens).
  void Initialize();
  void OnSelectionChanged(int index);
  void UpdateRoundUI();
  static std::string GetNativeName(const Tovrin::Platform::Locale& locale);

  bool IsBuilt() const { return init; }
  const std::vector<Tovrin::Engine::WeakRef<Tovrin::Engine::Node>>& LanguageButtons() const { return languageButtons; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  void OnSelectedLocaleChanged(const Tovrin::Platform::Locale& locale);
  void Attach();
  void Detach();

  bool m_InitializeOperation = false;  // waiting for the selected language
  std::vector<Tovrin::Engine::WeakRef<Tovrin::Engine::Node>> languageButtons;
  bool init = false;
  Tovrin::Platform::LocalizationSystem* m_system = nullptr;
  std::weak_ptr<void> m_systemLife;
  int m_listener = 0;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
