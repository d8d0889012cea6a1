/*
 * Reads the list of bad words from a text resource and masks names with it. Load returns the words
 * in table order, and that order matters to MaskFirst, which acts on the first word it finds in
 * the text.
 */
#include "leaderboard/BadWords.h"

#include "content/ODSReader.h"
#include "platform/engine/Log.h"
#include "platform/services/Files.h"

namespace QuirraStudios::QuirraJigsawPuzzle::BadWords {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // Both ends are inclusive, hence the + 1: in " ab " the first kept index is 1 and the last is 2,
  // giving length 2. The result points into the caller's text, so Load copies it into a string.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::vector<std::string> Load() {
  std::vector<std::string> words;
  const auto text = Tovrin::Platform::Files::LoadResourceText(kResource);
  if (!text) {
    Tovrin::Log::Warning("bad words: the table \"{}\" is missing; names are not masked", kResource);
    return words;
  }
  for (const auto& row : ODSReader::Read(*text)) {
    if (row.empty()) continue;
    if (std::string_view word = Trim(row[0]); !word.empty()) words.emplace_back(word);
  }
  return words;
}

std::string MaskFirst(std::string text, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    // An empty word has to be skipped: it matches everywhere with size 0, so the loop below would
    // never move forward.
    if (word.empty() || text.find(word) == std::string::npos) continue;
    std::string masked;
    size_t from = 0;
    // Masking "ab" in "xabyab" finds 1 and then 4, copies "x" and "y" from between the matches and
    // gives "x*y*".
    for (size_t at; (at = text.find(word, from)) != std::string::npos; from = at + word.size()) {
      masked.append(text, from, at - from);
      masked += '*';
    }
    masked.append(text, from, std::string::npos);
    return masked;
  }
  return text;
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle::BadWords
