#pragma once
#include <cstdint>
#include <vector>

namespace Game::Managers::RateManager {

// Whether the rate prompt may follow a won level: on the authored rate levels, until the player
// has rated (or declined, or asked not to be asked again).
class RateManager {
 public:
  struct RateSettings {
    // 0-based levels after whose win the prompt may appear.
    std::vector<int32_t> Levels;
  };

  explicit RateManager(RateSettings settings) : _settings(std::move(settings)) {}

  bool IsRateLevel(int32_t level) const;
  bool IsRated() const { return _isRated; }
  // The prompt is done with.
  void Rated() { _isRated = true; }

 private:
  RateSettings _settings;
  // Kept for this run only: the stored record comes with the rest of the economy.
  bool _isRated = false;
};

}  // namespace Game::Managers::RateManager
