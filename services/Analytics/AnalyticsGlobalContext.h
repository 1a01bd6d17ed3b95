#pragma once

namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Analytics {

// The level number analytics events carry, from the active profile's storage.
class AnalyticsGlobalContext {
 public:
  explicit AnalyticsGlobalContext(Managers::SaveManager::ISaveManager& saveManager) : _saveManager(saveManager) {}
  // The current level plus 1, except for a replayed previous level, which is sent unchanged; 0
  // without a profile.
  int GetCurrentLevel() const;

 private:
  Managers::SaveManager::ISaveManager& _saveManager;
};

}  // namespace Game::Analytics
