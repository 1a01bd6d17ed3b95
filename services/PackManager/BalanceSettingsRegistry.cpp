/*
 * Finds balance settings by name, reading the JSON record through the bundle provider and keeping
 * the parsed object, or null after a failure, in a map.
 */
#include "services/PackManager/BalanceSettingsRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneDataError.h"
#include "services/PackManager/IBundleProvider.h"

namespace Game::Managers::PackManager {

BalanceSettingsRegistry::BalanceSettingsRegistry(IBundleProvider& bundleProvider, Engine::ILog& log)
    : _bundleProvider(bundleProvider), _log(log) {}

std::string BalanceSettingsRegistry::AssetPath(const std::string& name) {
  return std::string(Folder) + "/" + name + ".json";
}

std::shared_ptr<const Entities::Settings::BalanceSettings> BalanceSettingsRegistry::Find(const std::string& name) {
  if (auto found = _assets.find(name); found != _assets.end()) return found->second;
  const std::string path = AssetPath(name);
  std::shared_ptr<const nlohmann::json> record;
  // The lambda writes to a local by reference. That works because this call answers before it
  // returns; the async variant could answer after the local is gone.
  _bundleProvider.GetAssetFromBundle<nlohmann::json>(path,
                                                     [&](std::shared_ptr<const nlohmann::json> r) { record = r; });
  std::shared_ptr<const Entities::Settings::BalanceSettings> asset;
  if (!record) {
    _log.Error("No balance settings \"" + name + "\" at " + path);
  } else {
    // Only SceneDataError becomes a cached null. Another exception leaves before the emplace
    // below, so the next call for that name tries again.
    try {
      asset = std::make_shared<const Entities::Settings::BalanceSettings>(
          Entities::Settings::ReadBalanceSettings(*record, name, path));
    } catch (const Engine::SceneDataError& e) {
      _log.Error(e.what());
    }
  }
  _assets.emplace(name, asset);
  return asset;
}

}  // namespace Game::Managers::PackManager
