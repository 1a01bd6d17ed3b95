#pragma once
#include <cstdint>
#include <vector>

namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::RateManager {

// Whether the rate prompt may follow a won level: on the authored rate levels, until the player
// has rated (or declined, or asked not to be asked again). The answer is kept in the common
// storage, so it holds for every profile on this device.
class RateManager {
 public:
  struct RateSettings {
    // 0-based levels after whose win the prompt may appear.
    std::vector<int32_t> Levels;
  };
  // The saved record; only IsRated ever changes.
  struct Settings {
    bool IsRated = false;
    bool IsFirstRateEvent = false;
    double LastTime = 0;
  };

  // Reads the saved record once.
  RateManager(RateSettings settings, SaveManager::ISaveManager& saveManager);

  bool IsRateLevel(int32_t level) const;
  bool IsRated() const { return _record.IsRated; }
  // The prompt is done with: stored in the common storage.
  void Rated();

 private:
  RateSettings _settings;
  SaveManager::ISaveManager& _saveManager;
  Settings _record;
};

}  // namespace Game::Managers::RateManager
