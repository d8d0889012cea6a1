/*
 * Joins a picture's URL from the stored identifiers on each call, without checking that the
 * picture exists.
 */
#include "content/PuzzleData.h"

#include "content/BuiltInContent.h"

namespace QuirraStudios::QuirraJigsawPuzzle {

std::string PuzzleData::GetStreamingAssetsTexturePath() const {
  return BuiltInContent::StreamingAssetsUrl() + "/PuzzleImages/" + m_categoryId + "/" + m_puzzleId + ".jpg";
}

}  // namespace QuirraStudios::QuirraJigsawPuzzle
