/*
 * Cuts a whole text into rows and cells in one pass and resolves escapes only after the cuts, so
 * an escaped tab or line break never divides a cell. An empty line still gives a row with one
 * empty cell, while a line break at the very end adds no row.
 */
#include "platform/widgets/localization/TextTable.h"

namespace Tovrin::Platform {
namespace {
std::string Unescape(std::string_view cell) {
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    // An unknown escape, or a backslash that ends the cell, falls through and is copied as it
    // stands.
    if (cell[i] == '\\' && i + 1 < cell.size()) {
      char next = cell[i + 1];
      if (next == 'n') { out += '\n'; ++i; continue; }
      if (next == 't') { out += '\t'; ++i; continue; }
      if (next == '\\') { out += '\\'; ++i; continue; }
    }
    out += cell[i];
  }
  return out;
}
}  // namespace

TextRows ParseTabSeparated(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  TextRows rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string> cells;
    size_t cellStart = 0;
    while (true) {
      size_t tab = line.find('\t', cellStart);
      cells.push_back(Unescape(line.substr(cellStart, tab == std::string_view::npos ? std::string_view::npos : tab - cellStart)));
      if (tab == std::string_view::npos) break;
      cellStart = tab + 1;
    }
    rows.push_back(std::move(cells));
    // Without a final line break, end is text.size(), so this lands one past it and ends the loop.
    start = end + 1;
  }
  return rows;
}

}  // namespace Tovrin::Platform
