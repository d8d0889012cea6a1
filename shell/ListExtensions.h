#pragma once
// Small list utilities over random-access containers (std::vector and the like).
// The random draws come from the engine's global generator unless a source is given;
// a source is any callable (minInclusive, maxExclusive) -> int.
#include <cstddef>
#include <string>
#include <utility>

#include "shell/RandomRange.h"

namespace Tovrin::Utils::IListExtensions {

template <typename List>
void Swap(List& list, std::size_t firstIndex, std::size_t secondIndex) {
  if (firstIndex == secondIndex) return;
  using std::swap;
  swap(list[firstIndex], list[secondIndex]);
}

// "[a, b, c]" of the selector's results; "[]" for an empty list.
template <typename List, typename Selector>
std::string Print(const List& list, Selector&& selector) {
  std::string text = "[";
  bool first = true;
  for (const auto& element : list) {
    if (!first) text += ", ";
    first = false;
    text += selector(element);
  }
  return text + "]";
}

// An empty list gives the element type's default value, without drawing a number.
template <typename List, typename Source>
auto Random(const List& list, Source&& randomRange) {
  using Element = std::decay_t<decltype(list[0])>;
  if (list.empty()) return Element{};
  return Element(list[static_cast<std::size_t>(randomRange(0, static_cast<int>(list.size())))]);
}
template <typename List>
auto Random(const List& list) {
  return Random(list, RandomRange);
}

// Every position is swapped with a strictly later one, so with two or more
// elements no element stays where it was (a random cyclic permutation).
template <typename List, typename Source>
void Shuffer(List& list, Source&& randomRange) {
  const int count = static_cast<int>(list.size());
  for (int i = 1; i < count; ++i) Swap(list, static_cast<std::size_t>(i - 1), static_cast<std::size_t>(randomRange(i, count)));
}
template <typename List>
void Shuffer(List& list) {
  Shuffer(list, RandomRange);
}

}  // namespace Tovrin::Utils::IListExtensions
