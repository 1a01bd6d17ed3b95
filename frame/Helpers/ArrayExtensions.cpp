/*
 * Substring tests of one text against a list of needles, in one overload for each string type the
 * list may hold.
 */
#include "frame/Helpers/ArrayExtensions.h"

#include <algorithm>

namespace Game::Helpers {

bool ArrayExtensions::ContainsAny(std::string_view haystack, std::span<const std::string> needles) {
  // An empty needle is found at position 0, even in an empty haystack, and gives true.
  return std::any_of(needles.begin(), needles.end(),
                     [&](const std::string& needle) { return haystack.find(needle) != std::string_view::npos; });
}

bool ArrayExtensions::ContainsAny(std::string_view haystack, std::span<const std::string_view> needles) {
  return std::any_of(needles.begin(), needles.end(),
                     [&](std::string_view needle) { return haystack.find(needle) != std::string_view::npos; });
}

}  // namespace Game::Helpers
