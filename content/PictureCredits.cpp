/*
 * Turns the built-in credits table into a list of attributions and loads licence texts by name.
 * Nothing is kept, so each call loads its text again and All also parses it again.
 */
#include "content/PictureCredits.h"

#include "content/BuiltInContent.h"
#include "content/ODSReader.h"
#include "content/TableCells.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

namespace {
constexpr std::string_view kTable = "Credits";
}

std::vector<PictureCredit> PictureCredits::All() {
  std::vector<PictureCredit> credits;
  const auto text = BuiltInContent::LoadText(kTable);
  if (!text) return credits;
  const auto rows = ODSReader::Read(*text);
  for (size_t i = 1; i < rows.size(); ++i) {  // row 1 names the columns
    const auto& row = rows[i];
    if (row.size() < 8 || TableCells::Trim(row[0]).empty()) {
      if (!(i + 1 == rows.size() && TableCells::IsBlank(row)))  // the file's last line break
        TableCells::LogSkippedRow(kTable, i + 1, row, "needs eight columns");
      continue;
    }
    auto cell = [&](size_t column) { return TableCells::Trim(row[column]); };
    // The cells follow the order of PictureCredit's fields, not that of the table: the title is
    // the table's last column but the third field.
    credits.push_back({cell(0), cell(1), cell(7), cell(5), cell(6), cell(3), cell(4)});
  }
  return credits;
}

std::optional<std::string> PictureCredits::LicenceText(std::string_view licence) {
  // A slash would make the name point into another folder, so such a name is refused before
  // anything is loaded.
  if (licence.empty() || licence.find('/') != std::string_view::npos) return std::nullopt;
  return BuiltInContent::LoadText("Licences/" + std::string(licence));
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
