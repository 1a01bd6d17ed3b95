#pragma once
#include <deque>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

// Hands out the floats it was given, in order (the middle of the asked range once they run out),
// and remembers every range it was asked for.
class ScriptedFloatRandom final : public Engine::IRandom {
 public:
  explicit ScriptedFloatRandom(std::deque<float> floats = {}) : _floats(std::move(floats)) {}
  int Next(int) override { return 0; }
  int Range(int minInclusive, int) override { return minInclusive; }
  float RangeFloat(float min, float max) override {
    Asked.emplace_back(min, max);
    if (_floats.empty()) return (min + max) / 2;
    float value = _floats.front();
    _floats.pop_front();
    return value;
  }

  std::vector<std::pair<float, float>> Asked;

 private:
  std::deque<float> _floats;
};
