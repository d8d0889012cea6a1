// Quotations and the built-in settings: the shipped tables and what odd rows do.
#include <set>

#include "content/config/ConfigManager.h"
#include "content/quotes/QuoteManager.h"
#include "platform/services/Files.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Testing::ContentTest;

class QuotesAndConfig : public ContentTest {
 protected:
  // ConfigManager is used through static calls, so what it has read outlives a test. Resetting on
  // both sides keeps one test's table out of the next.
  void SetUp() override {
    ContentTest::SetUp();
    ConfigManager::Reset();
  }
  void TearDown() override {
    ConfigManager::Reset();
    ContentTest::TearDown();
  }
};

TEST_F(QuotesAndConfig, QuotesAreTrimmedInTableOrderAndOddRowsAreSkipped) {
  // Row 1 has spaces and a carriage return to trim, row 2 has no author, row 3 has no quotation,
  // and row 4 has a third field that is ignored.
  WriteAsset("Quotes/quote-xx.tsv", "  First words. \t  Someone \r\nno author here\n\tNobody\nSecond.\tSomeone else\textra\n");
  Tovrin::Testing::LogCapture log;
  const auto quotes = QuoteManager::GetQuotes("xx");
  EXPECT_EQ(quotes, (std::vector<Quote>{{"First words.", "Someone"}, {"Second.", "Someone else"}}));
  // Lines count from 1 and skipped rows count too, so the number matches the one an editor shows.
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Warning,
                      "content: Quotes/quote-xx line 2: needs a quotation and its author; row skipped"));
  EXPECT_TRUE(log.Has(Tovrin::Log::Level::Warning,
                      "content: Quotes/quote-xx line 3: needs a quotation and its author; row skipped"));
  EXPECT_TRUE(QuoteManager::GetQuotes("zz").empty()) << "no table for the language";
  // A language code that holds a path gives nothing, although the table quote-xx exists.
  EXPECT_TRUE(QuoteManager::GetQuotes("../Quotes/quote-xx").empty());
}

TEST_F(QuotesAndConfig, ConfigsAnswerTheKeysTheTableHas) {
  WriteAsset("Configs.tsv", " supportEmail \t help@example.org \ngooglePlayStoreUrl\thttps://play.example/one\n"
                            "googlePlayStoreUrl\thttps://play.example/two\nlonely");
  // Starts before the first question to ConfigManager, so warnings given while the table is read
  // are caught.
  Tovrin::Testing::LogCapture log;
  EXPECT_EQ(ConfigManager::SupportEmail(), "help@example.org");
  EXPECT_EQ(ConfigManager::GooglePlayStoreURL(), "https://play.example/one") << "the first value stays";
  EXPECT_EQ(ConfigManager::AppleStoreURL(), std::nullopt);
  // Of the four rows, the repeated key and the row without a value add nothing, which leaves two
  // entries.
  EXPECT_EQ(ConfigManager::Configs().size(), 2u);
  EXPECT_EQ(log.lines.size(), 2u) << "one line for the repeated key, one for the row without a value";
}

class ShippedQuotesAndConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points at the shipped assets instead of a test folder; the reset then makes ConfigManager
    // read from there.
    Tovrin::Platform::Files::Configure(std::nullopt, QJ_SHIPPED_ASSETS);
    ConfigManager::Reset();
  }
  void TearDown() override { ConfigManager::Reset(); }
};

TEST_F(ShippedQuotesAndConfig, EveryLanguageHasThirtyQuotationsAndTheSettingsArePlaceholders) {
  const std::vector<std::string> languages = {"en", "vi", "fr", "de", "es"};
  // English sets the number that the other languages must match, so a quotation added to one table
  // has to be added to all five.
  const size_t count = QuoteManager::GetQuotes("en").size();
  EXPECT_GE(count, 30u);
  for (const auto& code : languages) {
    SCOPED_TRACE(code);
    Tovrin::Testing::LogCapture log;
    const auto quotes = QuoteManager::GetQuotes(code);
    EXPECT_EQ(quotes.size(), count) << "the same quotations, translated";
    EXPECT_TRUE(log.lines.empty()) << "no row skipped";
    std::set<std::string> distinct;
    for (const Quote& q : quotes) {
      EXPECT_FALSE(q.Author.empty()) << q.Content;
      distinct.insert(q.Content);
    }
    // A set drops repeats, so equal sizes mean that no quotation appears twice in a language.
    EXPECT_EQ(distinct.size(), quotes.size());
  }
  // Spot checks by position, counted from 0: moving rows in these tables breaks them even when the
  // text is unchanged.
  EXPECT_EQ(QuoteManager::GetQuotes("fr")[2].Content, "Patience et longueur de temps font plus que force ni que rage.");
  EXPECT_EQ(QuoteManager::GetQuotes("es")[4].Content, "Paciencia y barajar.");

  for (const auto& value : {ConfigManager::SupportEmail(), ConfigManager::GooglePlayStoreURL(), ConfigManager::AppleStoreURL()}) {
    ASSERT_TRUE(value);
    // Holds only while the shipped values contain this text; putting real contact details in the
    // table means changing this check as well.
    EXPECT_NE(value->find("example.invalid"), std::string::npos) << *value << " says it is a placeholder";
  }
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
