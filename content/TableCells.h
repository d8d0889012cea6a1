#pragma once
// Reading the cells of the built-in tables: trimmed text, decimal integers, and the one log
// line for a row that is skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle::TableCells {

// Without the surrounding white space (spaces, tabs, line breaks, form feeds).
std::string Trim(std::string_view cell);
// A decimal integer with an optional sign, white space around it allowed; nothing else.
std::optional<std::int32_t> ParseInt(std::string_view cell);
// Every cell empty once trimmed (the empty last line of a file, say).
bool IsBlank(const std::vector<std::string>& row);
// "<table> line <n>: <why>; row skipped". Blank rows are logged as information only.
void LogSkippedRow(std::string_view table, std::size_t lineNumber, const std::vector<std::string>& row,
                   std::string_view why);

}  // namespace QuirraStudios::QuirraJigsawPuzzle::TableCells
