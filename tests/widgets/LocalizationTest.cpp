/*
 * Checks how translated strings are found, formatted and switched, using small tab-separated
 * tables written to a temporary folder. SetUp writes the tables and opens the store, and Start
 * installs a new LocalizationSystem over both. Calling Start again stands for another run of the
 * game, because the store keeps its contents between calls. Strings are then read through the
 * system, a LocalizedString or a label on a node.
 */
#include "WidgetFixture.h"
#include "platform/services/KeyValueStore.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/localization/LocalizedLabel.h"
#include "platform/widgets/localization/LocalizedString.h"
#include "platform/widgets/text/Text.h"

#include <fstream>

using namespace Tovrin::Engine;
using Tovrin::Platform::KeyValueStore;
using Tovrin::Platform::LocalizationSystem;
using Tovrin::Platform::LocalizedString;
using Tovrin::Testing::WidgetTest;

class LocalizationTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    tables = temp / "Localization";
    std::filesystem::create_directories(tables);
    // The rows give the expected locale order, so index 1 is Vietnamese. The separators decide how
    // 10000 reads: 10,000 in English, 10.000 in Vietnamese, and with a narrow no-break space in
    // French.
    Write("Languages.tsv",
          "Code\tNative name\tGroup separator\tDecimal separator\n"
          "en\tEnglish\t,\t.\n"
          "vi\tTiếng Việt\t.\t,\n"
          "fr\tFrançais\t\u202f\t,\n");
    // The byte order mark and the CR LF line ends must not become part of the first header or the
    // last column. The empty cells, such as the French one of "progress", exercise the fallback to
    // English.
    Write("Game.tsv",
          "\xEF\xBB\xBFKey\ten\tvi\tfr\r\n"
          "progress\t{name} solved {0} of {1:N0} pieces ({percent}%)\t{name} đã ghép {0} trên {1:N0} mảnh ({percent}%)\t\r\n"
          "coins\t+{0:N0} coins\t+{0:N0} xu\t+{0:N0} pièces\r\n"
          "two lines\tfirst\\nsecond\t\t\r\n");
    Write("Broken.tsv", "just one column\n");
    store = KeyValueStore::Open(temp / "store.db");
  }
  void TearDown() override {
    // The system goes first because it was given a bare pointer to the store, which lives until
    // the fixture is destroyed.
    LocalizationSystem::Reset();
    WidgetTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(tables / name, std::ios::binary) << text; }
  LocalizationSystem& Start(const std::string& systemLanguage) {
    // The fixture keeps ownership of the store. Once the store has been reopened, Start must run
    // again so that the installed system gets the new pointer.
    LocalizationSystem::Install(std::make_unique<LocalizationSystem>(
        LocalizationSystem::Options{tables, store.get(), systemLanguage}));
    return LocalizationSystem::Instance();
  }
  std::filesystem::path tables;
  std::unique_ptr<KeyValueStore> store;
};

TEST_F(LocalizationTest, LanguagesInTheirOrderAndTheFirstRunFollowsTheSystem) {
  struct Case {
    const char* system;
    const char* picked;
  };
  for (const Case& c : {Case{"vi_VN.UTF-8", "vi"}, Case{"fr-CA", "fr"}, Case{"de_DE.UTF-8", "en"}, Case{"", "en"},
                        Case{"C", "en"}}) {
    SCOPED_TRACE(c.system);
    // The cases share one store, so a language picked from the system must not count as a saved
    // choice: otherwise "vi" from the first case would win over "fr-CA" in the second.
    auto& system = Start(c.system);
    ASSERT_EQ(system.AvailableLocales().size(), 3u);
    EXPECT_EQ(system.AvailableLocales()[1].nativeName, "Tiếng Việt");
    const Tovrin::Platform::Locale* known = nullptr;
    system.WhenSelectedLocaleKnown([&](const Tovrin::Platform::Locale* l) { known = l; });
    ASSERT_NE(known, nullptr);  // known at once on desktop
    EXPECT_EQ(known->code, c.picked);
  }
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptInTheStore) {
  Start("en_US.UTF-8").SetSelectedLocale("fr");
  store.reset();
  store = KeyValueStore::Open(temp / "store.db");  // the next run
  EXPECT_EQ(Start("vi_VN").SelectedLocale()->code, "fr");

  // A choice the game no longer offers selects English, not the system language.
  store->Set(LocalizationSystem::kSelectedLocaleKey, "klingon");
  EXPECT_EQ(Start("vi_VN").SelectedLocale()->code, "en");
  Start("").SetSelectedLocale("xx");  // ignored
  EXPECT_EQ(LocalizationSystem::Instance().SelectedLocale()->code, "en");
}

TEST_F(LocalizationTest, NamedAndPositionalArgumentsFormatInTwoLanguages) {
  auto& system = Start("en");
  LocalizedString progress("Game", "progress");
  // These fill {0} and {1}. Plain {0} gives 37, while {1:N0} groups 10000 by the rules of the
  // selected language.
  progress.SetArguments(37, 10000);
  progress.SetVariable("name", std::string("Mai"));
  progress.SetVariable("percent", 12);
  EXPECT_EQ(progress.GetLocalizedString(), "Mai solved 37 of 10,000 pieces (12%)");
  EXPECT_EQ(system.FormatNumber(1234567LL), "1,234,567");

  system.SetSelectedLocale("vi");
  // The values are not set again: the object keeps them and looks up its text at each call.
  EXPECT_EQ(progress.GetLocalizedString(), "Mai đã ghép 37 trên 10.000 mảnh (12%)");
  EXPECT_EQ(system.FormatNumber(-1234567LL), "-1.234.567");
  EXPECT_EQ(system.FormatNumber(1234.5, 2), "1.234,50");
  EXPECT_EQ(LocalizedString("Game", "coins").GetLocalizedString(2500), "+2.500 xu");

  system.SetSelectedLocale("fr");  // no French text: English, with French numbers
  EXPECT_EQ(progress.GetLocalizedString(), "Mai solved 37 of 10\u202f000 pieces (12%)");
  EXPECT_EQ(LocalizedString("Game", "two lines").GetLocalizedString(), "first\nsecond");
}

TEST_F(LocalizationTest, MissingEntriesTablesAndValuesReadAsTheirNames) {
  auto& system = Start("en");
  EXPECT_EQ(system.GetLocalizedString("Game", "no such key"), "no such key");
  EXPECT_EQ(system.GetLocalizedString("No Such Table", "coins"), "coins");
  EXPECT_EQ(system.GetLocalizedString("Broken", "just one column"), "just one column");
  // Joined to the folder, this name would lead back to the real Game table and return "+{0:N0}
  // coins" instead of the key.
  EXPECT_EQ(system.GetLocalizedString("../Localization/Game", "coins"), "coins");  // not a path
  LocalizedString progress("Game", "progress");
  progress.SetArguments(1);  // {1}, {name} and {percent} have no value: left as written
  EXPECT_EQ(progress.GetLocalizedString(), "{name} solved 1 of {1:N0} pieces ({percent}%)");
}

TEST_F(LocalizationTest, ABoundLabelFollowsALanguageChange) {
  auto& system = Start("en");
  Node& n = Place(engine->Root(), "Coins", {0, 0}, {600, 100});
  auto& text = n.AddComponent<Text>();
  auto& label = n.AddComponent<LocalizedLabel>();
  label.SetEntry("Game", "coins");
  label.stringReference.SetArguments(1200);
  label.RefreshString();
  Frames(1);
  EXPECT_EQ(text.text(), "+1,200 coins");

  std::vector<std::string> announced;
  system.selectedLocaleChanged.AddListener([&](const Tovrin::Platform::Locale& l) { announced.push_back(l.code); });
  system.SetSelectedLocale("vi");
  EXPECT_EQ(text.text(), "+1,200 coins");  // announced once the language is loaded
  Frames(1);
  EXPECT_EQ(announced, std::vector<std::string>{"vi"});
  EXPECT_EQ(text.text(), "+1.200 xu");

  n.SetActive(false);  // a hidden label catches up when shown again
  system.SetSelectedLocale("en");
  Frames(2);
  EXPECT_EQ(text.text(), "+1.200 xu");
  n.SetActive(true);
  // No frame is stepped after the activation, so the label has to refresh within SetActive itself.
  EXPECT_EQ(text.text(), "+1,200 coins");
}
