#pragma once
// The attribution of every picture that ships, for a credits screen: the built-in table
// "Credits" (a header row, then puzzle_id, category, sort_index, source_package, source_file,
// author, licence, title) and the licence texts "Licences/<licence>".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuirraStudios::QuirraJigsawPuzzle {

struct PictureCredit {
  std::string PuzzleId;
  std::string CategoryId;
  std::string Title;
  std::string Author;
  std::string Licence;  // an SPDX identifier, or "public-domain"
  std::string SourcePackage;
  std::string SourceFile;  // the path inside the package
};

class PictureCredits {
 public:
  // In table order; rows that cannot be read are skipped with a log line.
  static std::vector<PictureCredit> All();
  // The full text of a licence named in the table; nothing when it does not ship.
  static std::optional<std::string> LicenceText(std::string_view licence);
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
