#pragma once
#include <memory>
#include <stdexcept>

#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"

namespace Game::Tests::Utils {

// Hands the level rules one fixed settings record, whatever level they ask for.
class TestLevelSettingsProvider final : public Managers::LevelSettingsManager::ILevelSettingsProvider {
 public:
  void SetProvidedLevelSettings(std::shared_ptr<Managers::LevelSettingsManager::LevelSettings> levelSettings);
  // Calls back at once with the record. Throws std::logic_error "Assert Hit! Call
  // SetProvidedLevelSettings() first." before a record is set.
  void GetLevelSettings(int level, Managers::LevelSettingsManager::LevelSettingsCallback callback) override;

 private:
  std::shared_ptr<Managers::LevelSettingsManager::LevelSettings> _levelSettings;
};

}  // namespace Game::Tests::Utils
