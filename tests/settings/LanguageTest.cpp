// The language chooser, the sheet and the shared texts: over the checkout's tables, and over
// small tables a test writes (three languages, none, damaged ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/SettingsScreen.h"
#include "platform/engine/Graphic.h"
#include "platform/services/Files.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/localization/LocalizationSystem.h"
#include "platform/widgets/localization/TextTable.h"
#include "platform/widgets/text/Text.h"
#include "shell/language/LanguageOptionList.h"
#include "shell/language/LanguageOptionPopup.h"
#include "shell/language/LocalizedManager.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle::Testing {
namespace {

using namespace Tovrin::Engine;
using Tovrin::Platform::LocalizationSystem;
using Tovrin::Testing::LogCapture;
namespace fs = std::filesystem;

// Runs the language screens on the checkout's tables by default, or on tables given to UseTables.
// Tests that need a stored language call StoreLanguage before Build, so that the localization
// system finds it when the screen first uses it.
class LanguageTest : public SettingsTest {
 protected:
  // Assets of the test's own: the checkout's fonts and these language and text tables.
  void UseTables(const std::string& languages, const std::string& uiTexts) {
    const fs::path fake = folder / "assets";
    fs::create_directories(fake / "Localization");
    // The fonts are linked rather than copied, so texts can still be laid out while only the
    // tables differ.
    fs::create_directory_symlink(fs::path(QJ_DEFAULT_ASSETS_DIR) / "Fonts", fake / "Fonts");
    std::ofstream(fake / "Localization" / "Languages.tsv") << languages;
    std::ofstream(fake / "Localization" / "UI Texts.tsv") << uiTexts;
    // Restart hands assetsInUse to the services, so it has to be set first. It stays set for later
    // restarts within the same test.
    assetsInUse = fake;
    Restart();
  }
  void StoreLanguage(const std::string& code) {
    Tovrin::Platform::Services::KeyValue().Set(LocalizationSystem::kSelectedLocaleKey, code);
    // The flush puts the code in the store's file, so it is still there after a Restart, which
    // opens the store anew.
    Tovrin::Platform::Services::KeyValue().Flush();
  }
  SettingsScreen Build() {
    // Title finds its text by the path from the root, so the page must keep this name.
    Node& page = Root().AddChild("Settings");
    page.StretchToParent();
    SettingsScreen screen = BuildSettingsScreen(page);
    Frames(2);
    return screen;
  }
  // One entry per language in the list's order. A button that no longer exists counts as not
  // shown, the same as an inactive one.
  static std::vector<bool> Shown(const LanguageOptionList& list) {
    std::vector<bool> shown;
    for (const auto& b : list.LanguageButtons()) shown.push_back(b.Get() && b.Get()->ActiveSelf());
    return shown;
  }
  // The index must be below the number of buttons, and the button must still exist with its Image.
  static Image& ImageOf(const LanguageOptionList& list, size_t i) { return *list.LanguageButtons()[i].Get()->GetComponent<Image>(); }
  static std::string Title(Node& root) { return root.Find("Settings/Title")->GetComponent<Text>()->text(); }
};

constexpr const char* kThreeLanguages =
    "Code\tNative name\tGroup separator\tDecimal separator\n"
    "en\tEnglish\t,\t.\nvi\tTiếng Việt\t.\t,\nfr\tFrançais\t \t,\n";

TEST_F(LanguageTest, WithTheSecondOfThreeSelectedTheOthersAreOfferedWithRoundedEnds) {
  // The text table has a header and no rows, which is enough here: the names checked below come
  // from the language table.
  UseTables(kThreeLanguages, "Key\ten\n");
  StoreLanguage("vi");
  SettingsScreen screen = Build();
  const LanguageOptionList& list = *screen.languages;
  ASSERT_EQ(list.LanguageButtons().size(), 3u);
  // The selected language's button is hidden, not removed, so indices keep matching the table's
  // rows.
  EXPECT_EQ(Shown(list), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(screen.languageName->text(), "Tiếng Việt");
  const char* names[] = {"English", "Tiếng Việt", "Français"};
  for (size_t i = 0; i < 3; ++i) {
    Node& button = *list.LanguageButtons()[i].Get();
    EXPECT_EQ(button.Name(), names[i]);
    // Button 1 is inactive at this point; passing true makes the search include inactive nodes, so
    // its label is checked too.
    EXPECT_EQ(button.GetComponentInChildren<Text>(true)->text(), names[i]);
  }
  const Image& first = ImageOf(list, 0);
  const Image& hidden = ImageOf(list, 1);
  const Image& last = ImageOf(list, 2);
  EXPECT_EQ(first.sprite.texture, list.topRoundTex.texture);
  EXPECT_EQ(first.type, Image::Type::Sliced);
  EXPECT_FLOAT_EQ(first.pixelsPerUnitMultiplier, 4.5f);
  EXPECT_EQ(last.sprite.texture, list.bottomRoundTex.texture);
  EXPECT_EQ(last.type, Image::Type::Sliced);
  // The hidden button gets no rounded sprite, so the ends are chosen by what is shown and not by a
  // fixed style for each row.
  EXPECT_EQ(hidden.sprite.texture, nullptr);
  EXPECT_EQ(hidden.type, Image::Type::Simple);
}

TEST_F(LanguageTest, ChoosingALanguageRelabelsTheTabAndIsKeptForTheNextStart) {
  StoreLanguage("en");
  SettingsScreen screen = Build();
  EXPECT_EQ(Title(Root()), "Settings");
  screen.sheet->Open();
  Frames(40);
  // Français is the third language the game offers.
  screen.languages->LanguageButtons()[2].Get()->GetComponent<Button>()->onClick.Invoke();
  // Right after the press the old name still stands, because the new language is not announced
  // within the click.
  EXPECT_EQ(screen.languageName->text(), "English");
  Frames(1);  // the language is announced once it is loaded
  EXPECT_EQ(screen.languageName->text(), "Français");
  EXPECT_EQ(Title(Root()), "Paramètres");
  // The checkout offers five languages, and index 2 is now the hidden one. The rounded ends are
  // therefore 0 and 4, while 3 lies between shown buttons and stays plain.
  EXPECT_EQ(Shown(*screen.languages), (std::vector<bool>{true, true, false, true, true}));
  EXPECT_EQ(ImageOf(*screen.languages, 0).sprite.texture, screen.languages->topRoundTex.texture);
  EXPECT_EQ(ImageOf(*screen.languages, 4).sprite.texture, screen.languages->bottomRoundTex.texture);
  EXPECT_EQ(ImageOf(*screen.languages, 3).sprite.texture, nullptr);
  Frames(30);
  EXPECT_FALSE(screen.sheet->node().ActiveSelf());  // a choice closes the sheet

  // Nothing is saved by hand, so the choice must have reached the store by itself. The pointers in
  // screen belong to the engine destroyed here and may not be used until Build has filled them
  // again.
  Restart();
  screen = Build();
  EXPECT_EQ(screen.languageName->text(), "Français");
  EXPECT_EQ(Title(Root()), "Paramètres");
}

TEST_F(LanguageTest, OpeningTheSheetTwiceRestartsItsSlideFromBelowTheScreen) {
  SettingsScreen screen = Build();
  LanguageOptionPopup& sheet = *screen.sheet;
  EXPECT_FALSE(sheet.node().ActiveSelf());
  sheet.Open();
  // 10 frames are about 0.17 s of the 0.5 s slide, so the sheet is between its start at -0.5 and
  // its rest at 0.5.
  Frames(10);
  const float partWay = sheet.popup->anchorMin().y;
  EXPECT_GT(partWay, -0.5f);
  EXPECT_LT(partWay, 0.5f);
  sheet.Open();
  // No frame has run since the second Open, so the jump back to the start is made inside Open
  // itself.
  EXPECT_FLOAT_EQ(sheet.popup->anchorMin().y, -0.5f);
  EXPECT_FLOAT_EQ(sheet.popup->anchorMax().y, -0.5f);
  Frames(31);  // just over 0.5 s
  EXPECT_FLOAT_EQ(sheet.popup->anchorMin().y, 0.5f);
  EXPECT_FLOAT_EQ(sheet.popup->anchorMax().x, 0.5f);
  EXPECT_NEAR(sheet.background->color.a, 0.4f, 1e-4f);

  sheet.Close();
  // Closing is quicker than opening: after 20 frames (0.33 s) the sheet is still active, and after
  // 26 (0.43 s) it has gone. It stays active while it slides, or the movement would not be seen.
  Frames(20);
  EXPECT_TRUE(sheet.node().ActiveSelf());
  Frames(6);
  EXPECT_FALSE(sheet.node().ActiveSelf());
  EXPECT_FLOAT_EQ(sheet.popup->anchorMin().y, -0.5f);
  EXPECT_NEAR(sheet.background->color.a, 0, 1e-4f);
}

TEST_F(LanguageTest, WithoutLanguagesTheListLogsItAndMakesNoButtons) {
  // A header without rows gives a language table that can be read but offers nothing.
  UseTables("Code\tNative name\n", "Key\ten\n");
  // The error is logged while the screen is built, so the capture has to be in place before Build.
  LogCapture log;
  SettingsScreen screen = Build();
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Error, "No Locales Available"));
  EXPECT_TRUE(screen.languages->LanguageButtons().empty());
  EXPECT_EQ(screen.languageName->text(), "");
  screen.sheet->Open();  // an empty sheet still opens and closes
  Frames(40);
  screen.sheet->Close();
  Frames(30);
  EXPECT_FALSE(screen.sheet->node().ActiveSelf());
}

TEST_F(LanguageTest, AStoredLanguageNoLongerOfferedSelectsEnglish) {
  // Vietnamese is among the languages offered, so falling back to the desktop's language would
  // show up as a wrong name below.
  setenv("LC_ALL", "vi_VN.UTF-8", 1);  // not even the desktop's language
  StoreLanguage("pt");
  Restart();
  SettingsScreen screen = Build();
  EXPECT_EQ(screen.languageName->text(), "English");
  EXPECT_EQ(Title(Root()), "Settings");
  // The variable belongs to the whole process, so it is put back for tests that do not set it
  // themselves.
  setenv("LC_ALL", "C.UTF-8", 1);
}

TEST_F(LanguageTest, ADamagedTableReadsWhatItCanThenEnglishThenTheKey) {
  // With vi selected, "settings" has no third cell and falls back to English, while the surplus
  // cells of "sound" are ignored. With fr selected there is no column at all, so "sound" reads as
  // English. "close" has no row, so the key itself comes back. "language" stands after the row
  // that is only a key, and shows that reading goes on past it.
  UseTables(kThreeLanguages,
            "Key\ten\tvi\n"                   // no French column
            "settings\tSettings\n"            // a short row
            "sound\tSound\tÂm thanh\tSon\textra\n"  // a long row
            "broken\n"
            "language\tLanguage\tNgôn ngữ\n");
  LocalizationSystem& system = LocalizationSystem::Instance();
  // A new LocalizedString is made for each call and read at once, so it answers in the language
  // selected at that moment, without a frame in between.
  const auto text = [](const char* key) {
    return Tovrin::Platform::LocalizedString(std::string(LocalizedManager::kTable), key).GetLocalizedString();
  };
  system.SetSelectedLocale("vi");
  EXPECT_EQ(text("settings"), "Settings");
  EXPECT_EQ(text("sound"), "Âm thanh");
  EXPECT_EQ(text("language"), "Ngôn ngữ");
  system.SetSelectedLocale("fr");
  EXPECT_EQ(text("sound"), "Sound");
  EXPECT_EQ(text("close"), "close");
}

// The amounts of the two "received" messages, in the tables the game ships.
TEST_F(LanguageTest, AmountsAreWrittenWithEachLanguagesGrouping) {
  Frames(1);
  auto& texts = Root().AddChild("Texts").AddComponent<LocalizedManager>();
  texts.BindGameTexts();
  ASSERT_EQ(LocalizedManager::Instance(), &texts);
  struct Case {
    const char* code;
    const char* coins1234;
    const char* hints12345;
  };
  // The two amounts differ in length because Spanish leaves four digits ungrouped: 1234 stays
  // whole, but 12345 becomes 12.345. French groups with a narrow no-break space and sets a
  // no-break space before the colon, so plain spaces in the table or formatter would fail here.
  const Case cases[] = {
      {"en", "Coins received: 1,234", "Hints received: 12,345"},
      {"vi", "Bạn nhận được 1.234 xu", "Bạn nhận được 12.345 gợi ý"},
      {"fr", "Pièces reçues\u00a0: 1\u202f234", "Indices reçus\u00a0: 12\u202f345"},
      {"de", "Münzen erhalten: 1.234", "Tipps erhalten: 12.345"},
      {"es", "Monedas recibidas: 1234", "Pistas recibidas: 12.345"},
  };
  for (const Case& c : cases) {
    // The manager is bound once, before the loop, so its texts must follow each change of language
    // without being bound again.
    LocalizationSystem::Instance().SetSelectedLocale(c.code);
    EXPECT_EQ(texts.ReceiveCoinSuccess().GetLocalizedString(1234), c.coins1234);
    EXPECT_EQ(texts.ReceiveHintSuccess().GetLocalizedString(12345), c.hints12345);
  }
  // Spanish was the last case, so it is still the selected language here.
  EXPECT_EQ(texts.NotEnoughCoins().GetLocalizedString(), "No tienes suficientes monedas");
}

// Every text the game shows exists in each of the five languages it offers.
TEST_F(LanguageTest, EveryTableHasEveryTextInTheFiveLanguages) {
  const std::vector<std::string> codes{"en", "vi", "fr", "de", "es"};
  std::vector<std::string> offered;
  for (const auto& locale : LocalizationSystem::Instance().AvailableLocales()) offered.push_back(locale.code);
  // The order is compared as well; the test that picks French by index 2 depends on it.
  EXPECT_EQ(offered, codes);
  int tables = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(QJ_DEFAULT_ASSETS_DIR) / "Localization")) {
    // Languages.tsv has a row per language instead of a column, so the column check does not apply
    // to it.
    if (entry.path().extension() != ".tsv" || entry.path().stem() == "Languages") continue;
    ++tables;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto rows = Tovrin::Platform::ParseTabSeparated(text);
    ASSERT_FALSE(rows.empty()) << entry.path();
    std::vector<size_t> columns;
    for (const std::string& code : codes) {
      const auto it = std::find(rows[0].begin(), rows[0].end(), code);
      // A missing column has to end the test here, since the position taken below would otherwise
      // lie past the row's end. The columns are found by name, so tables may order them
      // differently.
      ASSERT_NE(it, rows[0].end()) << entry.path().filename() << " has no " << code << " column";
      columns.push_back(static_cast<size_t>(it - rows[0].begin()));
    }
    for (size_t r = 1; r < rows.size(); ++r) {
      // Blank lines and rows without a key hold no text that could be looked up.
      if (rows[r].empty() || rows[r][0].empty()) continue;
      for (size_t c = 0; c < codes.size(); ++c)
        EXPECT_TRUE(columns[c] < rows[r].size() && !rows[r][columns[c]].empty())
            << entry.path().filename() << ": \"" << rows[r][0] << "\" has no " << codes[c] << " text";
    }
  }
  // Without this the test would pass on a folder where no table was found, as the loop would then
  // check nothing.
  EXPECT_GE(tables, 2);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle::Testing
