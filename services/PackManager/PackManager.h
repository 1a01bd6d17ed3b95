#pragma once
#include <string>

#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/core/AsyncOperation.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "services/PackManager/IPackCollector.h"
#include "services/PackManager/LevelPackNames.h"

namespace DI {
class SignalBus;
}

namespace Game::Managers::PackManager {

class IPackLoader;

// The rest of the game's way to the level packs: level scenes for the scene manager, level settings
// for the level rules (it is their settings provider), whether a level is available, downloads and
// their progress. Without a collector (a set-up with no content delivery) no level scene is
// available and no settings request is answered.
class PackManager : public DI::IInitializable,
                    public DI::IDisposable,
                    public LevelSettingsManager::ILevelSettingsProvider {
 public:
  PackManager() = default;
  // Every collaborator must outlive the manager; ApplicationPauseSignal must be declared.
  PackManager(IPackLoader& packLoaderOnlineService, IPackLoader& packLoaderOfflineService, DI::SignalBus& signalBus,
              IPackCollector& packCollector);
  ~PackManager() override = default;

  // The operation that loads the named level scene from its pack, or null when no pack holds it.
  virtual Engine::AsyncOp GetCurrentScene(const std::string& sceneName);
  virtual bool ContainsScene(const std::string& sceneName) const;
  void GetLevelSettings(int level, LevelSettingsCallback callback) override;
  bool IsLoadedCurrentLevelPack() const;
  bool IsLoadingAllLevelPacks() const;
  ECheckingPackState TryLoadNextLevelPack();
  ECheckingPackState TryLoadLevelPack(int level);
  bool IsLoadedAllLevelPacks() const;
  void LoadAllLevelPacks();

  bool IsLoadingLevelPack() const;
  float GetDownloadProgress() const;
  void SaveCurrentState();

  void Initialize() override;
  void Dispose() override;

  // The platform folder of this build: "Windows" on Linux and Windows.
  static PlatformSyffix Platform();

 private:
  IPackLoader* _packLoaderOnlineService = nullptr;
  IPackLoader* _packLoaderOfflineService = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  IPackCollector* _packCollector = nullptr;
  DI::Subscription _pauseSubscription;
};

}  // namespace Game::Managers::PackManager
