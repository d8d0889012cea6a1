#pragma once
// The quotations of each language: the built-in table "Quotes/quote-<language code>", one per
// row, the text in cell 1 and the author in cell 2. Rows with fewer than two cells or an empty
// text are skipped with a log line naming the table and the line.
#include <string_view>
#include <vector>

#include "content/quotes/Quote.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

class QuoteManager {
 public:
  // In table order, a new list on every call; empty when the language has no table.
  static std::vector<Quote> GetQuotes(std::string_view languageCode);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
