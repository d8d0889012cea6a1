#pragma once
// One quotation: the quoted text and who said it (or where it comes from).
#include <string>

namespace QuirraStudios::QuirraJigsawPuzzle {

struct Quote {
  Quote(std::string content, std::string author) : Content(std::move(content)), Author(std::move(author)) {}
  std::string Content;
  std::string Author;
  friend bool operator==(const Quote&, const Quote&) = default;
};

}  // namespace QuirraStudios::QuirraJigsawPuzzle
