#pragma once
#include <cstdint>
#include <string>

namespace Game::Managers::GameManager {
struct GameSettings;
}
namespace Game::Managers::SaveManager {
class ISaveStorage;
}

namespace Game::Managers::LevelCompletedManager {

class LevelCompletedManager;

// Where the profile goes after a finished level: the win and the skip flows call it once they have
// recorded the level.
class LevelProgression {
 public:
  // Moves `storage`'s current level and chapter on from the finished `level` by the chapter length,
  // the bonus range and the highest level of `settings`, and, when the next level is the first bonus
  // level, records every bonus level as finished (0 stars, 0 score, time `t`) for `profileName`
  // through `records`. Returns the next level, or 0 when there is none (after a bonus level and
  // after the highest level). After the last level of a chapter below the bonus range the stored
  // level and chapter stay on the won level: the map moves on to the next chapter.
  static int Apply(LevelCompletedManager& records, SaveManager::ISaveStorage& storage,
                   const GameManager::GameSettings& settings, int level, const std::string& profileName, float t);
};

}  // namespace Game::Managers::LevelCompletedManager
