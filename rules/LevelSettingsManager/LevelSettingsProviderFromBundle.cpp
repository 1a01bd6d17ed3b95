/*
 * Fetches a level's JSON record from the bundle asynchronously and passes the parsed settings to
 * the caller's callback.
 */
#include "rules/LevelSettingsManager/LevelSettingsProviderFromBundle.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "rules/LevelSettingsManager/LevelSettingsProviders.h"
#include "services/PackManager/IBundleProvider.h"
#include "services/PackManager/LevelPackNames.h"

namespace Game::Managers::LevelSettingsManager {

std::string LevelSettingsProviderFromBundle::AssetPath(int level) {
  return PackManager::LevelPackNames::LevelSettingsPath(level);
}

void LevelSettingsProviderFromBundle::GetLevelSettings(int level, LevelSettingsCallback callback) {
  // After Dispose a request ends silently: the callback is not called, not even with null.
  if (!_lifetime.IsAlive()) return;
  const std::string path = AssetPath(level);
  _bundleProvider.GetAssetFromBundleAsync<nlohmann::json>(
      path, [this, token = _lifetime.Token(), level, path, callback = std::move(callback)](
                std::shared_ptr<const nlohmann::json> record) {
        // Checked before any member is used, since the provider may be gone by now.
        if (!token.IsAlive()) return;
        // ReadFound borrows the JSON only for this call; record keeps it alive meanwhile.
        callback(detail::ReadFound(record.get(), level, path, _log));
      });
}

}  // namespace Game::Managers::LevelSettingsManager
