/*
 * Trims, parses and judges the cells of the built-in tables. ParseInt and IsBlank both work on
 * trimmed text, and LogSkippedRow uses IsBlank to choose between an information line and a
 * warning.
 */
#include "content/TableCells.h"

#include <charconv>

#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle::TableCells {

namespace {
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";
}

std::string Trim(std::string_view cell) {
  const size_t first = cell.find_first_not_of(kWhiteSpace);
  // An empty cell and one of white space alone both end here.
  if (first == std::string_view::npos) return {};
  const size_t last = cell.find_last_not_of(kWhiteSpace);
  return std::string(cell.substr(first, last - first + 1));
}

std::optional<std::int32_t> ParseInt(std::string_view cell) {
  std::string text = Trim(cell);
  if (!text.empty() && text.front() == '+') text.erase(0, 1);  // from_chars takes '-' only
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12a" parses as 12 but stops before the end, and 2147483648 has only
  // digits but does not fit 32 bits.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsBlank(const std::vector<std::string>& row) {
  for (const std::string& cell : row)
    if (!Trim(cell).empty()) return false;
  return true;
}

void LogSkippedRow(std::string_view table, std::size_t lineNumber, const std::vector<std::string>& row,
                   std::string_view why) {
  if (IsBlank(row))
    Tovrin::Log::Info("content: {} line {}: empty; row skipped", table, lineNumber);
  else
    Tovrin::Log::Warning("content: {} line {}: {}; row skipped", table, lineNumber, why);
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::TableCells
