/*
 * Splits the text in one pass, appending each ordinary character to the last cell of the last row.
 */
#include "content/ODSReader.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

std::vector<ODSReader::Row> ODSReader::Read(std::string_view text) {
  // Starts with one empty cell to append to, so empty text still yields one row.
  std::vector<Row> rows(1);
  rows.back().emplace_back();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rows.emplace_back();
      rows.back().emplace_back();
    } else if (c == '\t') {
      rows.back().emplace_back();
    } else {
      rows.back().back() += c;
    }
  }
  return rows;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
