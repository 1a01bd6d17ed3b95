#pragma once
#include "platform/core/Random.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>

namespace Game::Helpers {

class WeightedRandom {
 public:
  // A function from an element to its weight; it must give the same value on every call.
  template <typename T>
  using GetWeightDelegate = std::function<int(const T&)>;

  // A weighted pick: an element of weight w is chosen with probability w / total. An empty list
  // gives the default value (the weight function is not called); all weights 0 give the first
  // element. A negative total, or one beyond int, throws std::invalid_argument.
  template <std::ranges::forward_range Range, typename GetWeight>
  static std::ranges::range_value_t<Range> Choose(const Range& list, GetWeight&& getWeight, Engine::IRandom& rand) {
    using T = std::ranges::range_value_t<Range>;
    if (std::ranges::empty(list)) return T{};

    int64_t total = 0;
    for (const auto& element : list) total += static_cast<int64_t>(getWeight(element));
    if (total < 0) throw std::invalid_argument("WeightedRandom: negative total weight");
    if (total > INT_MAX) throw std::invalid_argument("WeightedRandom: total weight too large");

    const int64_t choice = rand.Next(static_cast<int>(total));
    int64_t sum = 0;
    for (const auto& element : list) {
      const int64_t weight = getWeight(element);
      if (weight > 0 && choice < sum + weight) return element;
      sum += weight;
    }
    return *std::ranges::begin(list);
  }
};

}  // namespace Game::Helpers
