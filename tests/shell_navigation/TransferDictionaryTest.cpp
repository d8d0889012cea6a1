// The transfer dictionary keeps every value's kind: reading a key as another kind reads as absent.
#include <gtest/gtest.h>

#include "platform/engine/Texture.h"
#include "shell/navigation/TransferDictionary.h"
#include "shell/navigation/TransferKeys.h"
#include "tests/shell_navigation/ShellTestSupport.h"

namespace {

using namespace QuirraStudios::QuirraJigsawPuzzle;

struct PuzzleRecord {
  int pieces = 0;
};
struct ProgressRecord {
  int pieces = 0;  // same layout as PuzzleRecord: must still not read as one
};

TEST(TransferDictionaryTest, EachKindReadsOnlyAsItself) {
  auto puzzle = std::make_shared<PuzzleRecord>(PuzzleRecord{36});
  auto picture = Tovrin::Engine::Texture::Create(4, 4);
  TransferDictionary data;
  data.SetRef(TransferKeys::DataPuzzle, puzzle);
  data.SetRef(TransferKeys::Texture, picture);
  data.SetInt(TransferKeys::Coin, 40);
  data.SetString(TransferKeys::PuzzleId, "cats_07");

  EXPECT_EQ(data.GetRef<PuzzleRecord>(TransferKeys::DataPuzzle), puzzle);
  EXPECT_EQ(data.GetRef<Tovrin::Engine::Texture>(TransferKeys::Texture), picture);
  EXPECT_EQ(data.GetInt(TransferKeys::Coin), 40);
  EXPECT_EQ(data.GetString(TransferKeys::PuzzleId), "cats_07");

  // Capturing starts after the matching reads, so the count below covers just the six mismatched
  // ones, one line each.
  LogCapture log;
  // Both records hold a single int, so an unchecked cast would return a plausible 36; the stored
  // type itself has to be compared.
  EXPECT_EQ(data.GetRef<ProgressRecord>(TransferKeys::DataPuzzle), nullptr);
  EXPECT_EQ(data.GetRef<PuzzleRecord>(TransferKeys::Texture), nullptr);
  // The coin was stored with SetInt, not as a reference, so GetRef finds nothing even when asked
  // for an integer type.
  EXPECT_EQ(data.GetRef<int32_t>(TransferKeys::Coin), nullptr);
  EXPECT_EQ(data.GetInt(TransferKeys::PuzzleId), std::nullopt);
  EXPECT_EQ(data.GetInt(TransferKeys::DataPuzzle), std::nullopt);
  EXPECT_EQ(data.GetString(TransferKeys::Coin), std::nullopt);
  EXPECT_EQ(log.lines.size(), 6u);  // each mismatch says which key

  log.lines.clear();
  // Absent and mismatched keys give the same empty result; only the log tells them apart.
  EXPECT_EQ(data.GetRef<PuzzleRecord>(TransferKeys::Category), nullptr);
  EXPECT_EQ(data.GetInt(TransferKeys::Star), std::nullopt);
  EXPECT_EQ(data.GetString("unknown"), std::nullopt);
  EXPECT_TRUE(log.lines.empty());  // absent keys are quiet
}

TEST(TransferDictionaryTest, ALaterValueReplacesTheKindToo) {
  TransferDictionary data;
  data.SetInt(TransferKeys::Coin, 5);
  // Overwrites value and kind under the one key: Size stays 1, and GetInt does not parse the text
  // "5" back into a number.
  data.SetString(TransferKeys::Coin, "5");
  EXPECT_EQ(data.GetString(TransferKeys::Coin), "5");
  EXPECT_EQ(data.GetInt(TransferKeys::Coin), std::nullopt);
  EXPECT_EQ(data.Size(), 1u);
}

}  // namespace
