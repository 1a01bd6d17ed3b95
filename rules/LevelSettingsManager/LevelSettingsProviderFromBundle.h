#pragma once
#include <string>

#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"

namespace Engine {
class ILog;
}
namespace Game::Managers::PackManager {
class IBundleProvider;
}

namespace Game::Managers::LevelSettingsManager {

// Level settings read from the common bundle, at the level's own path inside it. The game reads
// them from the level packs; this one serves builds that ship every level in one bundle. Once
// disposed, answers still on their way are dropped.
class LevelSettingsProviderFromBundle final : public ILevelSettingsProvider, public DI::IDisposable {
 public:
  LevelSettingsProviderFromBundle(PackManager::IBundleProvider& bundleProvider, Engine::ILog& log)
      : _bundleProvider(bundleProvider), _log(log) {}

  // "Assets/Levels/<level>/Resources/LevelSettings/Level<level>Settings.asset"
  static std::string AssetPath(int level);

  void GetLevelSettings(int level, LevelSettingsCallback callback) override;
  void Dispose() override { _lifetime.Expire(); }

 private:
  PackManager::IBundleProvider& _bundleProvider;
  Engine::ILog& _log;
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::LevelSettingsManager
