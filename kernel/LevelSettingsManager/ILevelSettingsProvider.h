#pragma once
#include <functional>
#include <memory>

#include "kernel/LevelSettingsManager/LevelSettings.h"

namespace Game::Managers::LevelSettingsManager {

// The level's settings record, or null when the level has none.
using LevelSettingsCallback = std::function<void(std::shared_ptr<LevelSettings>)>;

// Where the level rules get a level's settings record (the level packs, in the game).
class ILevelSettingsProvider {
 public:
  virtual ~ILevelSettingsProvider() = default;
  // Fetches the record in the background and calls back once with it, or with null when the level
  // has no record. A provider that does not know the level yet may not call back at all (the pack
  // provider: ask again when a pack has loaded).
  virtual void GetLevelSettings(int level, LevelSettingsCallback callback) = 0;
};

}  // namespace Game::Managers::LevelSettingsManager
