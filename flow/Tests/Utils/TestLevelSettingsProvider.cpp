/*
 * Keeps one shared settings record and passes it to the callback inside the request itself, so the
 * setter has to run first.
 */
#include "flow/Tests/Utils/TestLevelSettingsProvider.h"

#include <fmt/format.h>

namespace Game::Tests::Utils {

void TestLevelSettingsProvider::SetProvidedLevelSettings(
    std::shared_ptr<Managers::LevelSettingsManager::LevelSettings> levelSettings) {
  _levelSettings = std::move(levelSettings);
}

void TestLevelSettingsProvider::GetLevelSettings(int, Managers::LevelSettingsManager::LevelSettingsCallback callback) {
  // Setting a null record counts as setting none.
  if (!_levelSettings) throw std::logic_error(fmt::format("Assert Hit! {0}", "Call SetProvidedLevelSettings() first."));
  if (callback) callback(_levelSettings);
}

}  // namespace Game::Tests::Utils
