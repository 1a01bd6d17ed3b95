/*
 * Reads one level's settings from a JSON asset in a queued task, not during the call itself, and
 * hands the result to the caller's callback. A missing, unreadable or throwing record ends in a
 * log message and a null result, so the callback must be ready for null.
 */
#include "rules/LevelSettingsManager/LevelSettingsProviderFromResources.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "rules/LevelSettingsManager/LevelSettingsProviders.h"

namespace Game::Managers::LevelSettingsManager {

std::string LevelSettingsProviderFromResources::ResourcePath(int level) {
  return "LevelSettings/Level" + std::to_string(level) + "Settings.json";
}

void LevelSettingsProviderFromResources::GetLevelSettings(int level, LevelSettingsCallback callback) {
  if (!_lifetime.IsAlive()) return;
  // The task captures this, so it is queued under the lifetime token that Dispose expires.
  _async.Add(_lifetime.Token(), [this, level, callback = std::move(callback)]() {
    const std::string path = ResourcePath(level);
    std::shared_ptr<LevelSettings> settings;
    try {
      const auto record = _assets.LoadRecord(path);
      settings = detail::ReadFound(record ? &*record : nullptr, level, path, _log);
    } catch (const std::exception& e) {
      _log.Error("Level settings \"" + path + "\" not read: " + e.what());
    }
    // Called outside the try block, so an exception from the callback is not logged as a failed
    // read.
    callback(std::move(settings));
    return true;
  });
}

}  // namespace Game::Managers::LevelSettingsManager
