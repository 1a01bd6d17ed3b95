#pragma once
#include <deque>
#include <memory>

#include "platform/core/Routine.h"
#include "services/PackManager/PackLoaderQueue.h"

namespace Bundle {
class BundleRequest;
}
namespace DI {
class SignalBus;
}

namespace Game::Managers::PackManager {

struct LevelPackPlace;
class LevelPackVerificator;

// Loads packs that are already on the device: packaged ones through the packaged data, downloaded
// ones from the persistent folder. A pack whose files do not load is handed to the download loader.
// A downloaded pack of another game version is marked for revalidation.
class PackLoaderOfflineService final : public PackLoaderQueue {
 public:
  // `allLevelpack` reads every pack from the packaged data.
  PackLoaderOfflineService(LevelPackPlace& place, bool allLevelpack, AsyncManager::AsyncManager& asyncManager,
                           IPackLoader& loaderOnlineService, LevelPackVerificator& levelPackVerificator,
                           DI::SignalBus& signalBus);
  ~PackLoaderOfflineService() override;

  float GetDownloadProgress() const override;

 private:
  Engine::Routine Run() override;
  void ResetCurrent() override;
  std::shared_ptr<Bundle::BundleRequest> Open(const LevelPack& pack, bool settings, bool& missing) const;

  LevelPackPlace& _place;
  bool _allLevelpack;
  IPackLoader& _loaderOnlineService;
  LevelPackVerificator& _levelPackVerificator;
  DI::SignalBus& _signalBus;
  std::shared_ptr<Bundle::BundleRequest> _assetBundleCreateRequest;
};

}  // namespace Game::Managers::PackManager
