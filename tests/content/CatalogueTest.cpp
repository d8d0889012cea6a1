// The catalogue tables as the menus read them: rows, sorting, the new mark, progress filters and
// what a damaged table does.
#include <algorithm>
#include <string>
#include <vector>

#include "content/ODSReader.h"
#include "content/PuzzleManager.h"
#include "platform/services/Pictures.h"
#include "save/SaveSystem.h"
#include "tests/content/ContentFixture.h"
#include "tests/support/LogCapture.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

using Testing::ContentTest;
using Tovrin::Log::Level;
using Tovrin::Testing::LogCapture;

// Keeps the order of the list, so comparing the result with a vector of ids checks the sorting as
// well as the content.
std::vector<std::string> Ids(const PuzzleList& puzzles) {
  std::vector<std::string> ids;
  for (const auto& p : puzzles) ids.push_back(p->PuzzleId());
  return ids;
}

TEST(ODSReader, CutsRowsAtEveryLineBreakAndCellsAtEveryTabKeepingEmptyOnes) {
  using Rows = std::vector<ODSReader::Row>;
  struct Case {
    const char* text;
    Rows rows;
  } cases[] = {
      {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
      {"a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
      {"a\tb\rc\td", {{"a", "b"}, {"c", "d"}}},
      {"a\n", {{"a"}, {""}}},                        // the last line is a row too
      {"a\n\nb", {{"a"}, {""}, {"b"}}},               // so is an empty one inside
      {"\r\n\r", {{""}, {""}, {""}}},
      {"a\t\tb\t", {{"a", "", "b", ""}}},             // empty cells are kept
      {"", {{""}}},
      {" x \t 1 ", {{" x ", " 1 "}}},                 // cells as they stand; trimming is the reader's
  };
  // A carriage return followed by a line feed is one break, not two. The text made of "\r\n" and
  // "\r" therefore has two breaks and three empty rows, where counting each character would give
  // four.
  for (const Case& c : cases) EXPECT_EQ(ODSReader::Read(c.text), c.rows) << c.text;
}

TEST_F(ContentTest, CategoriesComeInTableOrderWithTheirCovers) {
  // The spaces around "forest" must be trimmed before the id is used, or the cover saved below as
  // forest.jpg would not be found.
  WriteAsset("GameData/DataCategories.tsv", "sea\r\n  forest \r\nmountains");
  ASSERT_TRUE(Tovrin::Platform::Pictures::SaveJpeg(Tovrin::PixelBuffer(8, 8, {90, 160, 60, 255}),
                                                   Assets() / "ImageData/Categories/forest.jpg"));
  // No engine runs in this fixture, so the cover is decoded inside the call and its width can be
  // checked straight away.
  const auto& categories = PuzzleManager::GetCategories();
  ASSERT_EQ(categories.size(), 3u);
  EXPECT_EQ(categories[0].CategoryId(), "sea");
  EXPECT_EQ(categories[1].CategoryId(), "forest");
  EXPECT_EQ(categories[2].CategoryId(), "mountains");
  EXPECT_EQ(categories[0].Texture(), nullptr) << "no cover: shown without a picture";
  ASSERT_NE(categories[1].Texture(), nullptr);
  EXPECT_EQ(categories[1].Texture()->Width(), 8);
  // The address is compared, not the content: a second call must hand out the same list, so
  // references taken earlier stay usable.
  EXPECT_EQ(&PuzzleManager::GetCategories(), &categories) << "read once, then kept";
}

// A second column places a cover's subject, in per cent of its height from the top; without one,
// or with one that is no such per cent (logged), the cover is centred.
TEST_F(ContentTest, ACategoryMayPlaceItsCoversSubject) {
  WriteAsset("GameData/DataCategories.tsv", "sea\t 30 \nforest\nhills\t\nmountains\t150\nriver\thigh\nlake\t0\ndunes\t100");
  // The capture has to exist before the first GetCategories call, because the table is read only
  // then and its warnings are logged once.
  LogCapture log;
  const auto& categories = PuzzleManager::GetCategories();
  ASSERT_EQ(categories.size(), 7u);
  // In table order: 30 becomes 0.3, a missing or empty cell gives the centre, 150 is out of range
  // and "high" is no number, so both fall back to 0.5. The ends 0 and 100 are accepted.
  const float expected[] = {0.3f, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 1.0f};
  for (size_t i = 0; i < categories.size(); ++i)
    EXPECT_FLOAT_EQ(categories[i].CoverFocus(), expected[i]) << categories[i].CategoryId();
  std::vector<std::string> warned;
  // Other log lines may come from the same read, so only warnings that mention the cover focus are
  // counted. The empty cell after "hills" must not be among them.
  for (const auto& line : log.lines)
    if (line.level == Level::Warning && line.text.find("cover focus") != std::string::npos) warned.push_back(line.text);
  ASSERT_EQ(warned.size(), 2u) << fmt::format("{}", fmt::join(log.Lines(), "\n"));
  // Lines are counted from 1: "mountains" is the fourth row and "river" the fifth.
  EXPECT_NE(warned[0].find("GameData/DataCategories line 4"), std::string::npos) << warned[0];
  EXPECT_NE(warned[1].find("GameData/DataCategories line 5"), std::string::npos) << warned[1];
}

TEST_F(ContentTest, TheFirstEightBySortIndexAreNew) {
  std::string twenty, five;
  // The rows are written from p20 down to p1, so a list left in file order would fail the checks
  // below. No break follows the last row, since that would add an empty row to the table.
  for (int i = 20; i >= 1; --i) twenty += "p" + std::to_string(i) + "\t0\t" + std::to_string(i * 10) + (i > 1 ? "\n" : "");
  for (int i = 1; i <= 5; ++i) five += "q" + std::to_string(i) + "\t0\t" + std::to_string(i) + (i < 5 ? "\n" : "");
  WriteAsset("GameData/Puzzles/big.tsv", twenty);
  WriteAsset("GameData/Puzzles/small.tsv", five);

  const PuzzleList& big = PuzzleManager::GetPuzzlesByCategory("big");
  ASSERT_EQ(big.size(), 20u);
  for (size_t i = 0; i < big.size(); ++i) {
    EXPECT_EQ(big[i]->SortIndex(), static_cast<int>(i + 1) * 10);
    // The mark goes by place after sorting, not by the value of the index: indexes 10 to 80 fill
    // the first eight places, and 90 is the first that is not new.
    EXPECT_EQ(big[i]->IsNew(), i < 8) << big[i]->PuzzleId();
    EXPECT_EQ(big[i]->CategoryId(), "big");
  }
  const PuzzleList& small = PuzzleManager::GetPuzzlesByCategory("small");
  EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](const auto& p) { return p->IsNew(); }));
  // Loading the second category in between must neither move nor rebuild the first list, since the
  // reference to it is still held here.
  EXPECT_EQ(&PuzzleManager::GetPuzzlesByCategory("big"), &big) << "the kept list";
}

TEST_F(ContentTest, AllPuzzlesInterleaveCategoriesBySortIndex) {
  // The third category has no puzzle table. It must add nothing to the combined list and not keep
  // the other two from appearing.
  WriteAsset("GameData/DataCategories.tsv", "odd\neven\nmissing");
  WriteAsset("GameData/Puzzles/odd.tsv", "three\t0\t3\none\t0\t1");
  WriteAsset("GameData/Puzzles/even.tsv", "two\t0\t2\nfour\t0\t4");
  // Neither table is used as a block: indexes 1 and 3 come from one and 2 and 4 from the other, so
  // the order is right only if the merged list is sorted as a whole.
  EXPECT_EQ(Ids(PuzzleManager::GetAllPuzzles()), (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_EQ(PuzzleManager::FindPuzzle("four")->CategoryId(), "even");
  EXPECT_EQ(PuzzleManager::FindPuzzle("five"), nullptr);
}

TEST_F(ContentTest, CellsAreTrimmedAndLineEndsDoNotMatter) {
  // The two tables differ only in the line end after the first row. In that row the third cell is
  // empty and -3 stands in the fourth, so the row is skipped. A reader that dropped empty cells
  // would take -3 as the sort index and return two puzzles. The plus sign in "+4" is accepted.
  WriteAsset("GameData/Puzzles/a.tsv", "  tide \t 25 \t\t-3\t ignored \r\nreef\t+4\t7");
  WriteAsset("GameData/Puzzles/b.tsv", "  tide \t 25 \t\t-3\t ignored \nreef\t+4\t7");
  for (const char* category : {"a", "b"}) {
    const PuzzleList& puzzles = PuzzleManager::GetPuzzlesByCategory(category);
    ASSERT_EQ(puzzles.size(), 1u) << category << ": the empty third cell is no sort index";
    EXPECT_EQ(puzzles[0]->PuzzleId(), "reef");
    EXPECT_EQ(puzzles[0]->Cost(), 4);
  }
  // The same values without the extra tab make a valid row: the spaces around 25 are trimmed and a
  // negative sort index is allowed.
  WriteAsset("GameData/Puzzles/c.tsv", "tide\t 25 \t-3");
  ASSERT_EQ(PuzzleManager::GetPuzzlesByCategory("c").size(), 1u);
  EXPECT_EQ(PuzzleManager::GetPuzzlesByCategory("c")[0]->Cost(), 25);
  EXPECT_EQ(PuzzleManager::GetPuzzlesByCategory("c")[0]->SortIndex(), -3);
}

TEST_F(ContentTest, MalformedRowsAreSkippedWithOneLineNamingTableAndLine) {
  // In order after the good row: too few cells, a cost that is no number, a fraction as sort
  // index, a number too large for a 32-bit int, and an empty id. The final line break leaves an
  // empty eighth row.
  WriteAsset("GameData/Puzzles/mixed.tsv",
             "good\t0\t1\n"
             "short\t0\n"
             "words\tfree\t2\n"
             "fraction\t0\t2.5\n"
             "huge\t0\t99999999999\n"
             "\t0\t3\n"
             "fine\t0\t4\n");
  LogCapture log;
  EXPECT_EQ(Ids(PuzzleManager::GetPuzzlesByCategory("mixed")), (std::vector<std::string>{"good", "fine"}));
  std::vector<std::string> skipped;
  for (const auto& line : log.lines)
    if (line.text.find("row skipped") != std::string::npos) skipped.push_back(line.text);
  ASSERT_EQ(skipped.size(), 6u) << fmt::format("{}", fmt::join(log.Lines(), "\n"));
  const int lines[] = {2, 3, 4, 5, 6, 8};
  // The position is compared and not just the presence: the table name must begin right after a
  // lead-in of nine characters in each message.
  for (size_t i = 0; i < skipped.size(); ++i)
    EXPECT_EQ(skipped[i].find(fmt::format("GameData/Puzzles/mixed line {}:", lines[i])), 9u) << skipped[i];
  EXPECT_TRUE(log.lines.back().level == Level::Info) << "an empty last line is no warning";
}

TEST_F(ContentTest, AMissingOrEmptyTableGivesNothingAndIsTriedAgain) {
  WriteAsset("GameData/DataCategories.tsv", "late\nempty");
  WriteAsset("GameData/Puzzles/empty.tsv", "");
  EXPECT_TRUE(PuzzleManager::GetPuzzlesByCategory("late").empty());
  EXPECT_TRUE(PuzzleManager::GetPuzzlesByCategory("empty").empty());
  EXPECT_TRUE(PuzzleManager::GetAllPuzzles().empty());
  // The table appears after the first attempt found none. The next call must read it, so an empty
  // result may not be kept the way a filled list is.
  WriteAsset("GameData/Puzzles/late.tsv", "now\t0\t1");
  EXPECT_EQ(Ids(PuzzleManager::GetPuzzlesByCategory("late")), std::vector<std::string>{"now"});
}

TEST_F(ContentTest, AMissingCategoryTableGivesNoCategories) {
  EXPECT_TRUE(PuzzleManager::GetCategories().empty());
  EXPECT_TRUE(PuzzleManager::GetAllPuzzles().empty());
}

TEST_F(ContentTest, ProgressSortsPuzzlesIntoSolvedAndInProgress) {
  WriteAsset("GameData/DataCategories.tsv", "c");
  WriteAsset("GameData/Puzzles/c.tsv", "solved\t0\t1\nhalf\t0\t2\nuntouched\t0\t3\nloved\t0\t4");
  // Difficulty 8 means 8 * 8 = 64 pieces, so 64 solved is complete and 63 is still in progress.
  // The puzzle without any progress belongs in neither list.
  auto solved = std::make_shared<ProgressSaveData>("solved", 8);
  solved->SolvedPieceCount = 64;
  auto half = std::make_shared<ProgressSaveData>("half", 8);
  half->SolvedPieceCount = 63;
  ASSERT_TRUE(SaveSystem::SavePuzzleProgress(solved));
  ASSERT_TRUE(SaveSystem::SavePuzzleProgress(half));
  SaveSystem::FavoritedPuzzles().Add("loved");
  SaveSystem::FavoritedPuzzles().Add("not-in-the-catalogue");
  SaveSystem::FavoritedPuzzles().Add("solved");
  // Drops what is held in memory. The two progress records were saved and come back, while the
  // favourites added above were not saved and are gone.
  SaveSystem::Reset();  // read back from the store, as on the next start

  EXPECT_EQ(Ids(PuzzleManager::GetSolvedPuzzles()), std::vector<std::string>{"solved"});
  EXPECT_EQ(Ids(PuzzleManager::GetInProgressPuzzles()), std::vector<std::string>{"half"});
  EXPECT_TRUE(Ids(PuzzleManager::GetFavoritedPuzzles()).empty()) << "favourites were never saved";
  SaveSystem::FavoritedPuzzles().Add("loved");
  SaveSystem::FavoritedPuzzles().Add("solved");
  // The puzzles were added as "loved", then "solved", but come back by sort index, 1 before 4. The
  // list was empty a moment ago, so it is worked out from the current favourites at each call.
  EXPECT_EQ(Ids(PuzzleManager::GetFavoritedPuzzles()), (std::vector<std::string>{"solved", "loved"}));
}

TEST_F(ContentTest, ThePictureUrlIsTheBuiltInContentLocationAndTheIds) {
  WriteAsset("GameData/Puzzles/flowers.tsv", "red_marigold\t0\t1");
  // No picture was written for this puzzle, so the address must be put together from the ids
  // without looking for the file.
  const auto url = PuzzleManager::GetPuzzlesByCategory("flowers")[0]->GetStreamingAssetsTexturePath();
  EXPECT_EQ(url, "file://" + (Assets() / "StreamingAssets").lexically_normal().string() +
                     "/PuzzleImages/flowers/red_marigold.jpg");
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
