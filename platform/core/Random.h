#pragma once
#include <cstdint>
#include <cmath>
#include <random>

#include "platform/core/Math.h"

namespace Engine {

// Every random draw goes through one of these, so tests can seed or script it.
class IRandom {
 public:
  virtual ~IRandom() = default;
  // Uniform in [0, n); n <= 0 gives 0.
  virtual int Next(int n) = 0;
  // Uniform in [minInclusive, maxExclusive); an empty range gives minInclusive.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  // Uniform in [min, max], both bounds included.
  virtual float RangeFloat(float min, float max) = 0;
};

class SeededRandom final : public IRandom {
 public:
  explicit SeededRandom(uint64_t seed = 0x5eed) : _engine(seed) {}
  int Next(int n) override;
  int Range(int minInclusive, int maxExclusive) override;
  float RangeFloat(float min, float max) override;
  void Reseed(uint64_t seed) { _engine.seed(seed); }

 private:
  std::mt19937_64 _engine;
};

// A point of the unit disc (its edge included), uniform over its area. Two draws from `random`, in
// this order: the angle in degrees (0 to 360), then the share of the area inside the point's circle
// (0 to 1), whose square root is the distance from the centre.
Vec2 InsideUnitDisc(IRandom& random);

}  // namespace Engine
