#pragma once
#include <cstdint>
#include <cmath>
#include <random>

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

}  // namespace Engine
