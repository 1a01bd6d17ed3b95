#pragma once
#include <map>
#include <memory>
#include <string>

#include "kernel/Settings/BalanceSettings.h"

namespace Engine {
class ILog;
}

namespace Game::Managers::PackManager {

class IBundleProvider;

// The BalanceSettings assets of the common bundle ("Assets/Balance/<name>.json"), by asset name.
// An asset is read the first time a state names it and shared read-only from then on; one that is
// missing or refused is logged once and answered with null ever after.
class BalanceSettingsRegistry {
 public:
  static constexpr const char* Folder = "Assets/Balance";

  // The provider must outlive the registry.
  BalanceSettingsRegistry(IBundleProvider& bundleProvider, Engine::ILog& log);

  std::shared_ptr<const Entities::Settings::BalanceSettings> Find(const std::string& name);
  // "Assets/Balance/<name>.json".
  static std::string AssetPath(const std::string& name);

 private:
  IBundleProvider& _bundleProvider;
  Engine::ILog& _log;
  std::map<std::string, std::shared_ptr<const Entities::Settings::BalanceSettings>> _assets;
};

}  // namespace Game::Managers::PackManager
