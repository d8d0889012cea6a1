/*
 * Checks a set that keeps its items in insertion order and is stored as a JSON list. The tests
 * compare the JSON text as well as Count and Contains, because only the text shows order and
 * repeated items.
 */
#include "save/HashSetByList.h"

#include <gtest/gtest.h>

#include "save/JsonExtensions.h"

namespace QuirraStudios::QuirraJigsawPuzzle {
namespace {

std::string Json(const HashSetByList<int>& set) { return JsonExtensions::TryToJson(set).value(); }

TEST(HashSetByList, AddKeepsOrderAndIgnoresItemsAlreadyHeld) {
  HashSetByList<int> set;
  set.Add(7);
  set.Add(3);
  set.Add(7);
  EXPECT_EQ(set.Count(), 2);
  EXPECT_TRUE(set.Contains(3));
  EXPECT_EQ(Json(set), R"({"items":[7,3]})");
}

TEST(HashSetByList, ConstructionFromListDropsDuplicates) {
  const HashSetByList<int> set(std::vector<int>{5, 1, 5, 2, 1});
  EXPECT_EQ(set.Count(), 3);
  EXPECT_EQ(Json(set), R"({"items":[5,1,2]})");
}

TEST(HashSetByList, StoredDuplicatesCountOnceAndRemoveTakesEveryCopy) {
  auto set = JsonExtensions::TryParseJson<HashSetByList<int>>(R"({"items":[4,4,9]})").value();
  // The stored list keeps both 4s, yet Count sees the two distinct values 4 and 9.
  EXPECT_EQ(set.Count(), 2);
  set.Add(4);
  EXPECT_EQ(set.Count(), 2);
  EXPECT_EQ(Json(set), R"({"items":[4,4,9]})");

  set.Remove(4);
  EXPECT_FALSE(set.Contains(4));
  // A copy of 4 left in the list might not show in Contains but would come back on the next load,
  // so [4,4,9] has to shrink to [9].
  const auto reread = JsonExtensions::TryParseJson<HashSetByList<int>>(Json(set)).value();
  EXPECT_FALSE(reread.Contains(4));
  EXPECT_EQ(reread.Count(), 1);
}

TEST(HashSetByList, UnionWithAndClear) {
  HashSetByList<int> set(std::vector<int>{1, 2});
  // The shared 2 keeps its place and only 3 is appended.
  set.UnionWith(HashSetByList<int>(std::vector<int>{2, 3}));
  EXPECT_EQ(set.Count(), 3);
  EXPECT_EQ(Json(set), R"({"items":[1,2,3]})");
  set.Clear();
  EXPECT_EQ(set.Count(), 0);
  EXPECT_EQ(Json(set), R"({"items":[]})");
}

TEST(HashSetByList, MissingItemsReadAsEmpty) {
  const auto set = JsonExtensions::TryParseJson<HashSetByList<std::string>>(R"({"other":1})");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->Count(), 0);
}

}  // namespace
}  // namespace QuirraStudios::QuirraJigsawPuzzle
