/*
 * Drives a TextInput with injected taps, text and keys, and checks its text, caret, screen
 * keyboard and events. Injected input takes effect when a frame is stepped, so the tests inject,
 * call Frames and then look. An edit starts with a tap on the field and can end by Return, Escape,
 * a touch elsewhere, loss of interactability or the keyboard going away. The listeners added in
 * SetUp collect the ended texts and count the changes.
 */
#include "WidgetFixture.h"
#include "platform/widgets/TextInput.h"

#include <SDL.h>

#include <vector>

using namespace Tovrin::Engine;
using Tovrin::Testing::WidgetTest;

class TextInputTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Node& n = Panel("Name", {100, 100}, {800, 120});
    // The label starts 10 units inside a panel at x = 100, so the left-aligned text begins at x =
    // 110, the base of the caret positions expected below.
    Node& label = Place(n, "Text", {10, 10}, {780, 100});
    input = &n.AddComponent<TextInput>();
    input->textComponent = &label.AddComponent<Text>();
    input->textComponent->SetAlignment(TextAnchor::MiddleLeft);
    input->characterLimit = 8;
    input->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    input->onValueChanged.AddListener([this](const std::string&) { ++changes; });
    Frames(1);
  }
  bool KeyboardShown() { return Tovrin::Platform::Services::Device().IsScreenKeyboardVisible(); }
  TextInput* input = nullptr;
  std::vector<std::string> ended;
  int changes = 0;
};

TEST_F(TextInputTest, TakesTypedTextOnlyWhileFocusedAndEnforcesTheLimit) {
  Input().InjectText("ignored");
  Frames(1);
  EXPECT_EQ(input->text(), "");
  EXPECT_FALSE(KeyboardShown());

  Tap({300, 160});
  ASSERT_TRUE(input->IsFocused());
  EXPECT_TRUE(KeyboardShown());
  // The limit counts characters, not bytes: "Tiếng Vi" is 8 characters but 10 bytes, and a limit
  // of 8 bytes would stop after the space.
  Input().InjectText("Tiếng Việt!");  // 11 characters, several of them two or three bytes
  Frames(1);
  EXPECT_EQ(input->text(), "Tiếng Vi");  // cut at 8 characters, never inside one
  ASSERT_NE(input->caret, nullptr);  // made under the label, after the typed text
  EXPECT_TRUE(input->caret->Enabled());
  float end = input->caret->node().Position().x;
  EXPECT_GT(end, 110 + 100);
  EXPECT_NEAR(end, 110 + input->textComponent->LineWidth("Tiếng Vi"), 3);
  Input().InjectText("x");
  Frames(1);
  EXPECT_EQ(input->text(), "Tiếng Vi");

  // The three keys arrive in one frame and must be handled in order: Backspace leaves "Tiếng V",
  // Home moves the caret to the front, and Delete then removes the "T".
  Input().InjectKey(Input::Key::Backspace);
  Input().InjectKey(Input::Key::Home);
  Input().InjectKey(Input::Key::Delete);
  Frames(1);
  EXPECT_EQ(input->text(), "iếng V");
  EXPECT_NEAR(input->caret->node().Position().x, 110, 3);  // Home: before the first character
  Input().InjectKey(Input::Key::Right);
  Input().InjectKey(Input::Key::Backspace);  // the character before the caret: "i"
  Frames(1);
  EXPECT_EQ(input->text(), "ếng V");
  EXPECT_EQ(input->textComponent->text(), "ếng V");
  // Editing keys do not end the edit; the only entry comes from Return below.
  EXPECT_TRUE(ended.empty());

  Input().InjectKey(Input::Key::Return);
  Frames(1);
  EXPECT_FALSE(input->IsFocused());
  EXPECT_FALSE(KeyboardShown());
  EXPECT_EQ(ended, (std::vector<std::string>{"ếng V"}));
}

TEST_F(TextInputTest, EndsTheEditOnATouchElsewhereAndEscapeRestoresTheText) {
  // Sets the starting text without raising onValueChanged, so the counter stays at 0.
  input->SetTextWithoutNotify("Anna");
  EXPECT_EQ(changes, 0);
  Tap({300, 160});
  Input().InjectText("bel");
  Frames(1);
  EXPECT_EQ(input->text(), "Annabel");
  Tap({500, 1500});
  EXPECT_EQ(ended, (std::vector<std::string>{"Annabel"}));

  Tap({300, 160});
  Input().InjectText("le");
  // Escape goes back to the text this edit began with, "Annabel", not to the earlier "Anna". It
  // still reports an end, hence the second entry.
  Input().InjectKey(Input::Key::Escape);
  Frames(1);
  EXPECT_EQ(input->text(), "Annabel");
  EXPECT_EQ(ended.size(), 2u);
  EXPECT_FALSE(input->IsFocused());
}

TEST_F(TextInputTest, ControlCharactersAndLineBreaksAreDropped) {
  // Zero does not cut the text to nothing: four characters remain below.
  input->characterLimit = 0;
  // The literal is split after \x01 because a hex escape would otherwise take in the following "d"
  // as another digit. The last byte, \xff, can never occur in valid UTF-8 and is dropped too.
  input->SetText("a\nb\tc\x01" "d\xff");
  EXPECT_EQ(input->text(), "abcd");
}

TEST_F(TextInputTest, EscapeWithNothingTypedReportsNoChange) {
  input->SetTextWithoutNotify("Anna");
  Tap({300, 160});
  ASSERT_TRUE(input->IsFocused());
  Input().InjectKey(Input::Key::Escape);
  Frames(1);
  EXPECT_EQ(input->text(), "Anna");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(ended, (std::vector<std::string>{"Anna"}));
}

TEST_F(TextInputTest, AnEditEndsWhenTheInputStopsBeingInteractable) {
  struct Case {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing; the field is passed in.
    void (*forbid)(TextInput&);
    void (*allow)(TextInput&);
  };
  const Case cases[] = {
      {"its own switch", [](TextInput& i) { i.SetInteractable(false); }, [](TextInput& i) { i.SetInteractable(true); }},
      {"a fade group above",
       [](TextInput& i) { i.node().AddComponent<CanvasGroup>().interactable = false; },
       [](TextInput& i) { i.node().GetComponent<CanvasGroup>()->interactable = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use the same field, so the list is emptied here and allow makes the field usable
    // again at the end, or the next tap could not focus it.
    ended.clear();
    input->SetTextWithoutNotify("Anna");
    Tap({300, 160});
    ASSERT_TRUE(input->IsFocused());
    c.forbid(*input);
    Frames(1);
    Input().InjectText("bel");
    Frames(1);
    EXPECT_EQ(input->text(), "Anna");  // a field that cannot be used takes no typing
    EXPECT_FALSE(input->IsFocused());
    EXPECT_FALSE(KeyboardShown());
    EXPECT_EQ(ended, (std::vector<std::string>{"Anna"}));
    c.allow(*input);
  }
}

TEST_F(TextInputTest, ShowsWhatAnInputMethodComposesUntilItIsTypedAndEndsWhenTheKeyboardGoes) {
  Tap({300, 160});
  ASSERT_TRUE(input->IsFocused());
  Input().InjectText("ab");
  Frames(1);
  // What the window's SDL_TEXTEDITING events carry: shown at the caret, not yet part of the text.
  Input().InjectComposition("việ", 2);
  Frames(1);
  EXPECT_EQ(input->text(), "ab");
  EXPECT_EQ(input->textComponent->text(), "abviệ");
  EXPECT_EQ(changes, 1) << "composing is no change of the text";
  // The cursor value 2 puts the caret after "vi" of the composition, so the expected offset is the
  // width of "abvi", not of the whole shown text.
  EXPECT_NEAR(input->caret->node().Position().x, 110 + input->textComponent->LineWidth("abvi"), 3)
      << "the caret stands where the input method's cursor is";
  Input().InjectText("việt");  // chosen: typed at last
  Frames(1);
  // The typed text replaces the composition instead of following it, which would give "abviệviệt".
  EXPECT_EQ(input->text(), "abviệt");
  EXPECT_EQ(input->textComponent->text(), "abviệt");

  Input().InjectComposition("x", 1);
  Frames(1);
  EXPECT_EQ(input->textComponent->text(), "abviệtx");
  // The system hides the keyboard (read from the platform every frame): the edit ends, and
  // what was only being composed is dropped.
  SDL_StopTextInput();
  Frames(1);
  EXPECT_FALSE(input->IsFocused());
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended.back(), "abviệt");
  EXPECT_EQ(input->textComponent->text(), "abviệt");
}
