/*
 * Checks the list helpers for shuffling, printing, picking and swapping. Tests pass in their own
 * number source, seeded, recording or failing when called, so that both the results and the ranges
 * asked for can be checked. The last test passes none and relies on the engine's global generator
 * instead.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "shell/ListExtensions.h"

namespace IList = Tovrin::Utils::IListExtensions;

namespace {

// A deterministic stand-in for the global generator, so the draws are reproducible.
struct SeededRange {
  std::mt19937 engine{12345};
  int operator()(int minInclusive, int maxExclusive) {
    // The distribution includes both ends, hence the - 1. The range must hold at least one number.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
  }
};

// All rounds share one generator, so the draws vary from round to round. Only two orders of three
// elements leave none in place, and the exact set comparison demands that both turn up and no
// other does.
TEST(ShufferTest, ThreeElementsOnlyEverBecomeOneOfTheTwoCyclicRotations) {
  SeededRange range;
  std::set<std::vector<int>> seen;
  for (int round = 0; round < 200; ++round) {
    std::vector<int> list{1, 2, 3};
    IList::Shuffer(list, range);
    seen.insert(list);
  }
  EXPECT_EQ(seen, (std::set<std::vector<int>>{{2, 3, 1}, {3, 1, 2}}));
}

TEST(ShufferTest, NoElementStaysInPlace) {
  SeededRange range;
  for (int count : {2, 5, 17}) {
    std::vector<int> list(count);
    for (int i = 0; i < count; ++i) list[i] = i;
    IList::Shuffer(list, range);
    for (int i = 0; i < count; ++i) EXPECT_NE(list[i], i) << "count " << count;
    std::set<int> values(list.begin(), list.end());
    EXPECT_EQ(static_cast<int>(values.size()), count);  // still a permutation
  }
}

TEST(ShufferTest, DrawsFromStrictlyLaterPositions) {
  std::vector<std::pair<int, int>> draws;
  auto recording = [&](int minInclusive, int maxExclusive) {
    draws.emplace_back(minInclusive, maxExclusive);
    // Taking the lowest number swaps each place with the next: 1234 becomes 2134, then 2314, then
    // 2341, so the first element travels to the end.
    return minInclusive;
  };
  std::vector<int> list{1, 2, 3, 4};
  IList::Shuffer(list, recording);
  EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}}));
  EXPECT_EQ(list, (std::vector<int>{2, 3, 4, 1}));

  // A single element has no later position to swap with, so no number is drawn and it stays where
  // it is.
  draws.clear();
  std::vector<int> single{9};
  IList::Shuffer(single, recording);
  EXPECT_TRUE(draws.empty());
}

TEST(ListExtensionsTest, PrintJoinsTheSelectorsResults) {
  const auto asText = [](int v) { return std::to_string(v); };
  EXPECT_EQ(IList::Print(std::vector<int>{1, 2, 3}, asText), "[1, 2, 3]");
  EXPECT_EQ(IList::Print(std::vector<int>{}, asText), "[]");
}

// An empty list gives the element type's zero value, here 0 or a null pointer. The last check
// draws the highest number allowed, max - 1 = 2, and so gets the third element, 6.
TEST(ListExtensionsTest, RandomOfAnEmptyListIsTheDefaultWithoutADraw) {
  auto mustNotDraw = [](int, int) -> int {
    ADD_FAILURE() << "drew a number for an empty list";
    return 0;
  };
  EXPECT_EQ(IList::Random(std::vector<int>{}, mustNotDraw), 0);
  EXPECT_EQ(IList::Random(std::vector<std::string*>{}, mustNotDraw), nullptr);
  EXPECT_EQ(IList::Random(std::vector<int>{4, 5, 6}, [](int, int max) { return max - 1; }), 6);
}

TEST(ListExtensionsTest, SwapExchangesTwoPlacesAndIgnoresTheSamePlace) {
  std::vector<std::string> list{"a", "b", "c"};
  IList::Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
  IList::Swap(list, 1, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace

namespace {

// Without a source the draws come from the engine's seedable global generator.
TEST(ListExtensionsTest, DefaultDrawsFollowTheEnginesGlobalGenerator) {
  const auto shuffled = [] {
    // Seeding inside the lambda starts both runs from the same state; without it the second run
    // would carry on from where the first one stopped.
    Tovrin::Engine::Random::InitState(7);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    IList::Shuffer(list);
    return list;
  };
  EXPECT_EQ(shuffled(), shuffled());
}

}  // namespace
