// The catalogue that ships: every picture of the credits table is a puzzle of its category with
// its sort index, its picture and cover are there, and its attribution and licence text ship.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/PictureCredits.h"
#include "content/PuzzleManager.h"
#include "platform/services/Files.h"
#include "platform/services/Pictures.h"
#include "platform/widgets/localization/TextTable.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = QJ_SHIPPED_ASSETS;

// A missing or empty file gives an empty string, so callers check the result themselves.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The credits table: a header row, then puzzle_id, category, sort_index, source_package,
// source_file, author, licence, title.
std::vector<std::vector<std::string>> Credits() {
  auto rows = Tovrin::Platform::ParseTabSeparated(ReadFile(kAssets / "Credits.tsv"));
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
  // test below guards the erase when the table is empty.
  EXPECT_FALSE(rows.empty());
  if (!rows.empty()) rows.erase(rows.begin());
  // A blank line is parsed as one empty field and is dropped here. A row with too few fields
  // stays, and fails the size check in the test.
  std::erase_if(rows, [](const auto& r) { return r.size() == 1 && r[0].empty(); });
  return rows;
}

class ShippedCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    Tovrin::Platform::Files::Configure(std::nullopt, kAssets);
    // PuzzleManager is static too, so a catalogue read by another test has to be dropped before
    // this one asks.
    PuzzleManager::Reset();
  }
  void TearDown() override { PuzzleManager::Reset(); }
};

TEST_F(ShippedCatalogue, EveryCreditedPictureIsAPuzzleWithItsSortIndexAndPicture) {
  const auto credits = Credits();
  // The same total as the category counts in the next test: 6 + 6 + 8 + 6 + 8 + 10 = 44. Adding a
  // picture means changing both.
  ASSERT_EQ(credits.size(), 44u);
  const PuzzleList all = PuzzleManager::GetAllPuzzles();
  ASSERT_EQ(all.size(), credits.size());
  for (const auto& row : credits) {
    // Stops before the fixed column numbers below could read past the end of a short row.
    ASSERT_EQ(row.size(), 8u);
    SCOPED_TRACE(row[0]);
    const PuzzleDataPtr puzzle = PuzzleManager::FindPuzzle(row[0]);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->CategoryId(), row[1]);
    EXPECT_EQ(puzzle->SortIndex(), std::stoi(row[2]));
    EXPECT_EQ(puzzle->Cost(), 0);
    const fs::path picture = kAssets / "StreamingAssets/PuzzleImages" / row[1] / (row[0] + ".jpg");
    // The picture path is made absolute and normalised before the comparison, so the puzzle must
    // give its URL in that form, without "..".
    EXPECT_EQ(puzzle->GetStreamingAssetsTexturePath(),
              "file://" + fs::absolute(picture).lexically_normal().string());
    const auto pixels = Tovrin::Platform::Pictures::LoadFile(picture);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 1024);
    EXPECT_EQ(pixels->height, 1024);
    // Columns 3 to 7 run from the source package to the title; the first three are compared with
    // the puzzle above.
    for (size_t column = 3; column < 8; ++column) EXPECT_FALSE(row[column].empty()) << "credit column " << column;
    // The licence name is also the file name: GPL-2.0-or-later needs
    // Licences/GPL-2.0-or-later.txt.
    EXPECT_TRUE(fs::is_regular_file(kAssets / "Licences" / (row[6] + ".txt"))) << row[6];
  }
  // Strictly rising over the whole list, so sort indexes are unique across categories, not just
  // within one.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1]->SortIndex(), all[i]->SortIndex());
  // No picture ships without a credit.
  size_t files = 0;
  // Counts regular files and passes over folders. Each credited picture was loaded above, so an
  // equal count leaves no extra file of any type.
  for (const auto& entry : fs::recursive_directory_iterator(kAssets / "StreamingAssets/PuzzleImages"))
    files += entry.is_regular_file();
  EXPECT_EQ(files, credits.size());
}

TEST_F(ShippedCatalogue, EveryCategoryHasACoverAndANameInEveryLanguage) {
  const auto& categories = PuzzleManager::GetCategories();
  // Compared by position below, so the order of the categories matters as well as their names.
  const std::vector<std::string> expected = {"flowers", "nature", "landscapes", "everyday", "illustrations", "abstract"};
  ASSERT_EQ(categories.size(), expected.size());
  const auto names = Tovrin::Platform::ParseTabSeparated(ReadFile(kAssets / "Localization/Puzzle Collections Table.tsv"));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0], (std::vector<std::string>{"Key", "en", "vi", "fr", "de", "es"}));
  std::map<std::string, std::vector<std::string>> byKey;
  for (const auto& row : names) byKey[row[0]] = row;
  std::map<std::string, int> perCategory = {{"flowers", 6}, {"nature", 6}, {"landscapes", 8},
                                            {"everyday", 6}, {"illustrations", 8}, {"abstract", 10}};
  for (size_t i = 0; i < categories.size(); ++i) {
    const CategoryData& category = categories[i];
    SCOPED_TRACE(category.CategoryId());
    EXPECT_EQ(category.CategoryId(), expected[i]);
    ASSERT_NE(category.Texture(), nullptr);
    EXPECT_EQ(category.Texture()->Width(), 512);
    EXPECT_EQ(PuzzleManager::GetPuzzlesByCategory(category.CategoryId()).size(),
              static_cast<size_t>(perCategory[category.CategoryId()]));
    // A category without a name row gets an empty row from operator[], which the size check then
    // catches. Six fields are the key and five languages.
    const auto& row = byKey[category.CategoryId()];
    ASSERT_EQ(row.size(), 6u);
    for (const auto& text : row) EXPECT_FALSE(text.empty());
  }
}

TEST_F(ShippedCatalogue, TheCreditsReaderGivesEveryPictureWithItsLicenceText) {
  const auto credits = PictureCredits::All();
  ASSERT_EQ(credits.size(), 44u);
  // The reader keeps the table's order and leaves out the header, so the first entry is the first
  // picture.
  EXPECT_EQ(credits[0].PuzzleId, "red_marigold");
  EXPECT_EQ(credits[0].Title, "Red marigold");
  EXPECT_EQ(credits[0].Author, "Charles Barbin");
  EXPECT_EQ(credits[0].SourcePackage, "mate-backgrounds");
  EXPECT_EQ(credits[0].SourceFile, "usr/share/backgrounds/mate/nature/Garden.jpg");
  std::set<std::string> licences;
  for (const auto& credit : credits) licences.insert(credit.Licence);
  // The exact set: shipping a picture under a further licence, or dropping the last one under any
  // of these, means updating it.
  EXPECT_EQ(licences, (std::set<std::string>{"CC-BY-SA-3.0", "CC-BY-SA-4.0", "GPL-2.0-or-later", "LGPL-3.0-only",
                                             "public-domain"}));
  for (const auto& licence : licences) {
    const auto text = PictureCredits::LicenceText(licence);
    ASSERT_TRUE(text) << licence;
    // The lower bound catches an empty file or one that only names the licence.
    EXPECT_GT(text->size(), 200u) << licence;
  }
  // A name that leads out of the licence folder gives no text.
  EXPECT_FALSE(PictureCredits::LicenceText("../Credits"));
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
