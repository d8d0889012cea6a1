#pragma once
// Tab-separated UTF-8 text tables: rows at line breaks, cells at tabs, an optional byte-order
// mark and carriage returns ignored. In a cell, \n, \t and \\ stand for a line break, a tab
// and a backslash.
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin::Platform {

using TextRows = std::vector<std::vector<std::string>>;
TextRows ParseTabSeparated(std::string_view text);

}  // namespace Tovrin::Platform
