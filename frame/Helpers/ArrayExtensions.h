#pragma once
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Helpers {

class ArrayExtensions {
 public:
  // Calls `action` on each element in order; an exception from it propagates.
  template <std::ranges::input_range Range, typename Action>
  static void ForEach(Range&& first, Action&& action) {
    for (auto&& element : first) action(element);
  }

  // Calls `action` on each element in order and returns the elements: a vector is used as it is
  // and handed back, any other sequence is first copied into a new vector.
  template <typename T, typename Action>
  static std::vector<T>& ForEachWithReturn(std::vector<T>& first, Action&& action) {
    for (auto& element : first) action(element);
    return first;
  }

  template <std::ranges::input_range Range, typename Action>
  static std::vector<std::ranges::range_value_t<Range>> ForEachWithReturn(Range&& first, Action&& action) {
    std::vector<std::ranges::range_value_t<Range>> elements(std::ranges::begin(first), std::ranges::end(first));
    for (auto& element : elements) action(element);
    return elements;
  }

  // True when the haystack contains any needle as a substring (byte-wise, case-sensitive); the
  // needles are tried in order, and an empty list gives false.
  static bool ContainsAny(std::string_view haystack, std::span<const std::string> needles);
  static bool ContainsAny(std::string_view haystack, std::span<const std::string_view> needles);
};

}  // namespace Game::Helpers
