#pragma once
#include <string>

#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"

namespace Engine {
class Assets;
class AsyncQueue;
class ILog;
}  // namespace Engine

namespace Game::Managers::LevelSettingsManager {

// Level settings packaged with the game itself, read in a later frame. Once disposed, reads still
// queued are dropped.
class LevelSettingsProviderFromResources final : public ILevelSettingsProvider, public DI::IDisposable {
 public:
  LevelSettingsProviderFromResources(Engine::Assets& assets, Engine::AsyncQueue& async, Engine::ILog& log)
      : _assets(assets), _async(async), _log(log) {}

  // "LevelSettings/Level<level>Settings.json"
  static std::string ResourcePath(int level);

  void GetLevelSettings(int level, LevelSettingsCallback callback) override;
  void Dispose() override { _lifetime.Expire(); }

 private:
  Engine::Assets& _assets;
  Engine::AsyncQueue& _async;
  Engine::ILog& _log;
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::LevelSettingsManager
