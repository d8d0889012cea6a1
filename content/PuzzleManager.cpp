/*
 * Reads the category table and one puzzle table per category on demand and keeps the results in
 * one static catalogue. GetAllPuzzles walks the categories, which loads the puzzle tables not yet
 * kept, and the favourite, solved and in-progress queries thin out the new list it returns. Lists
 * share the puzzle records through pointers, so building one copies no puzzle. References to kept
 * lists end with Reset.
 */
#include "content/PuzzleManager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "content/BuiltInContent.h"
#include "content/ODSReader.h"
#include "content/TableCells.h"
#include "platform/engine/Log.h"
#include "save/SaveSystem.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {

constexpr std::string_view kCategoriesTable = "GameData/DataCategories";
constexpr std::string_view kPuzzlesTable = "GameData/Puzzles/";
constexpr std::string_view kCovers = "ImageData/Categories/";

// The catalogue as read so far in this run.
struct Catalogue {
  // Unset means not read yet. A missing table gives an empty list that counts as read, so it is
  // not tried again before Reset.
  std::optional<std::vector<CategoryData>> categories;
  // Adding a category does not move the others in a map, so references returned earlier stay
  // valid.
  std::map<std::string, PuzzleList, std::less<>> puzzlesByCategory;
};
Catalogue& State() {
  static Catalogue catalogue;
  return catalogue;
}

struct PuzzleRow {
  std::string puzzleId;
  std::int32_t cost;
  std::int32_t sortIndex;
};

// These tables have no header: row 1 is already a puzzle. The rows come back in table order, and
// the caller sorts them.
std::vector<PuzzleRow> ReadPuzzleRows(std::string_view table, std::string_view text) {
  std::vector<PuzzleRow> rows;
  const auto cells = ODSReader::Read(text);
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto& row = cells[i];
    if (row.size() < 3 || TableCells::Trim(row[0]).empty()) {
      TableCells::LogSkippedRow(table, i + 1, row, "needs an identifier, a cost and a sort index");
      continue;
    }
    const auto cost = TableCells::ParseInt(row[1]);
    const auto sortIndex = TableCells::ParseInt(row[2]);
    if (!cost || !sortIndex) {
      TableCells::LogSkippedRow(table, i + 1, row, "the cost and the sort index must be whole numbers");
      continue;
    }
    rows.push_back({TableCells::Trim(row[0]), *cost, *sortIndex});
  }
  return rows;
}

std::vector<CategoryData> ReadCategories() {
  std::vector<CategoryData> categories;
  const auto text = BuiltInContent::LoadText(kCategoriesTable);
  if (!text) return categories;
  const auto rows = ODSReader::Read(*text);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string id = TableCells::Trim(rows[i].front());
    if (id.empty()) {
      TableCells::LogSkippedRow(kCategoriesTable, i + 1, rows[i], "no category identifier");
      continue;
    }
    // Column 2, optional: the cover's subject, in per cent of its height from the top.
    float focus = CategoryData::kCentredCover;
    // "35" gives 0.35, and 0 and 100 are both accepted. "101" or "35%" is logged and leaves the
    // cover centred, while a missing or blank cell does so without a log line.
    if (rows[i].size() > 1 && !TableCells::Trim(rows[i][1]).empty()) {
      const auto percent = TableCells::ParseInt(rows[i][1]);
      if (percent && *percent >= 0 && *percent <= 100)
        focus = static_cast<float>(*percent) / 100;
      else
        Tovrin::Log::Warning("{} line {}: cover focus \"{}\" is no per cent from 0 to 100; the cover is centred",
                             kCategoriesTable, i + 1, TableCells::Trim(rows[i][1]));
    }
    // The cover's path needs the identifier, so this comes before the next line moves it away.
    auto cover = BuiltInContent::LoadTextureInBackground(std::string(kCovers) + id);
    categories.emplace_back(std::move(id), std::move(cover), focus);
  }
  return categories;
}

template <typename Keep>
PuzzleList Filter(Keep keep) {
  PuzzleList all = PuzzleManager::GetAllPuzzles();
  // This erases from a list of its own, so the kept lists are untouched, and the remaining puzzles
  // keep their order.
  std::erase_if(all, [&](const PuzzleDataPtr& puzzle) { return !keep(*puzzle); });
  return all;
}

bool BySortIndex(const PuzzleDataPtr& a, const PuzzleDataPtr& b) { return a->SortIndex() < b->SortIndex(); }

}  // namespace

const std::vector<CategoryData>& PuzzleManager::GetCategories() {
  auto& state = State();
  if (!state.categories) state.categories = ReadCategories();
  return *state.categories;
}

const PuzzleList& PuzzleManager::GetPuzzlesByCategory(std::string_view categoryId) {
  static const PuzzleList kNone;
  auto& state = State();
  if (auto kept = state.puzzlesByCategory.find(categoryId); kept != state.puzzlesByCategory.end()) return kept->second;

  const std::string table = std::string(kPuzzlesTable) + std::string(categoryId);
  const auto text = BuiltInContent::LoadText(table);
  // The shared empty list lets the function return a reference without adding an entry to the
  // catalogue.
  if (!text || text->empty()) return kNone;
  std::vector<PuzzleRow> rows = ReadPuzzleRows(table, *text);
  if (rows.empty()) return kNone;

  // Sorting must come first, because a puzzle is new by its position and not by its index value.
  // With ten readable rows, positions 0 to 7 are new and 8 and 9 are not; skipped rows take no
  // position.
  std::sort(rows.begin(), rows.end(), [](const PuzzleRow& a, const PuzzleRow& b) { return a.sortIndex < b.sortIndex; });
  PuzzleList puzzles;
  puzzles.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool isNew = i < static_cast<size_t>(kNewPuzzlesPerCategory);
    puzzles.push_back(std::make_shared<const PuzzleData>(std::move(rows[i].puzzleId), rows[i].cost, isNew,
                                                         std::string(categoryId), rows[i].sortIndex));
  }
  return state.puzzlesByCategory.emplace(std::string(categoryId), std::move(puzzles)).first->second;
}

PuzzleList PuzzleManager::GetAllPuzzles() {
  PuzzleList all;
  for (const CategoryData& category : GetCategories()) {
    const PuzzleList& puzzles = GetPuzzlesByCategory(category.CategoryId());
    all.insert(all.end(), puzzles.begin(), puzzles.end());
  }
  // Each category is sorted only within itself: indexes 1, 5 from one and 2 from the next arrive
  // as 1, 5, 2 and leave as 1, 2, 5. The order of equal indexes is not fixed.
  std::sort(all.begin(), all.end(), BySortIndex);
  return all;
}

PuzzleList PuzzleManager::GetFavoritedPuzzles() {
  const auto& favourites = SaveSystem::FavoritedPuzzles();
  return Filter([&](const PuzzleData& puzzle) { return favourites.Contains(puzzle.PuzzleId()); });
}

// Asks the save system once per puzzle in the catalogue. A puzzle without a progress record is in
// neither this list nor the in-progress one.
PuzzleList PuzzleManager::GetSolvedPuzzles() {
  return Filter([](const PuzzleData& puzzle) {
    const auto progress = SaveSystem::LoadPuzzleProgress(puzzle.PuzzleId());
    return progress && progress->IsCompleted();
  });
}

PuzzleList PuzzleManager::GetInProgressPuzzles() {
  return Filter([](const PuzzleData& puzzle) {
    const auto progress = SaveSystem::LoadPuzzleProgress(puzzle.PuzzleId());
    return progress && !progress->IsCompleted();
  });
}

// Searches in category order and stops at the first match, so the tables of later categories may
// stay unread.
PuzzleDataPtr PuzzleManager::FindPuzzle(std::string_view puzzleId) {
  for (const CategoryData& category : GetCategories())
    for (const PuzzleDataPtr& puzzle : GetPuzzlesByCategory(category.CategoryId()))
      if (puzzle->PuzzleId() == puzzleId) return puzzle;
  return nullptr;
}

// A PuzzleDataPtr held elsewhere keeps its record alive, but references from GetCategories and to
// kept puzzle lists must not be used afterwards.
void PuzzleManager::Reset() { State() = Catalogue{}; }

}  // namespace QuirraStudios::QuirraJigsawPuzzle
