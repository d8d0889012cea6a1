/*
 * Turns one built-in table into a list of quotes: the language code is checked and made into a
 * table name, the text is split into rows, and each usable row gives one trimmed quote.
 */
#include "content/quotes/QuoteManager.h"

#include <string>

#include "content/BuiltInContent.h"
#include "content/ODSReader.h"
#include "content/TableCells.h"
#include "platform/engine/Log.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

std::vector<Quote> QuoteManager::GetQuotes(std::string_view languageCode) {
  std::vector<Quote> quotes;
  // A language code is a name, never a path.
  if (languageCode.empty() || languageCode.find_first_of("/\\.") != std::string_view::npos) {
    Tovrin::Log::Warning("quotes: '{}' is not a language code", languageCode);
    return quotes;
  }
  const std::string table = "Quotes/quote-" + std::string(languageCode);
  const auto text = BuiltInContent::LoadText(table);
  if (!text) return quotes;
  const auto rows = ODSReader::Read(*text);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    // Only the text must be non-empty: a row with a blank second cell still gives a quote, with an
    // empty author.
    if (row.size() < 2 || TableCells::Trim(row[0]).empty()) {
      TableCells::LogSkippedRow(table, i + 1, row, "needs a quotation and its author");
      continue;
    }
    quotes.emplace_back(TableCells::Trim(row[0]), TableCells::Trim(row[1]));
  }
  return quotes;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
