#pragma once
// A language the game offers: its code (the column name in the tables), its name written in
// that language, and how it writes numbers.
#include <string>

namespace Tovrin::Platform {

struct Locale {
  std::string code;        // "en", "vi", ...
  std::string nativeName;  // "English", "Tiếng Việt", ...
  std::string groupSeparator = ",";
  std::string decimalSeparator = ".";
  int minimumGroupingDigits = 1;  // 2: a four-digit number is written without a separator
  friend bool operator==(const Locale&, const Locale&) = default;
};

}  // namespace Tovrin::Platform
