#pragma once

namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Analytics {

// What the level events add to the level number: whether a previous level is being replayed, and
// how close the player came to finishing the level. The closeness is not followed yet: it is 0.
class AnalyticsLevelContext {
 public:
  explicit AnalyticsLevelContext(Managers::SaveManager::ISaveManager& saveManager) : _saveManager(saveManager) {}
  // The active profile launched anything but its current level (a previous or a random one).
  bool IsPreviousLevelPlaying() const;
  // 0 to 99.
  int GetCurrentSpentProgress() const { return 0; }

 private:
  Managers::SaveManager::ISaveManager& _saveManager;
};

}  // namespace Game::Analytics
