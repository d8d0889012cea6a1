#pragma once
// The built-in text tables: a spreadsheet exported as tab-separated text. Rows at every line
// break ("\r\n", a lone "\r" or a lone "\n"), cells at every tab. Nothing is dropped: empty
// rows (the last line included) and empty cells are kept, and there is no header row.
#include <string>
#include <string_view>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {

class ODSReader {
 public:
  using Row = std::vector<std::string>;
  static std::vector<Row> Read(std::string_view text);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
