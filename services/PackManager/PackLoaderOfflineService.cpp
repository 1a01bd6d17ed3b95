/*
 * Opens packs from local storage, one at a time, in a coroutine that drains the queue it shares
 * with its base class. For each pack the scene bundle is opened first and the settings bundle
 * second, and the pack receives them only when both are open. A pack whose packaged file is absent
 * is marked failed and skipped, while one whose bundle does not open is passed to the online
 * loader. LoadedLevelPackSignal is fired here only for packs that loaded locally.
 */
#include "services/PackManager/PackLoaderOfflineService.h"

#include <algorithm>

#include "kernel/Async/AsyncManager.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleRequest.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/Files.h"
#include "services/PackManager/LevelPack.h"
#include "services/PackManager/LevelPackVerificator.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"

namespace Game::Managers::PackManager {

// The place, the online loader, the verificator and the signal bus are kept as references and used
// by the coroutine, so they must outlive this loader.
PackLoaderOfflineService::PackLoaderOfflineService(LevelPackPlace& place, bool allLevelpack,
                                                   AsyncManager::AsyncManager& asyncManager,
                                                   IPackLoader& loaderOnlineService,
                                                   LevelPackVerificator& levelPackVerificator, DI::SignalBus& signalBus)
    : PackLoaderQueue(asyncManager),
      _place(place),
      _allLevelpack(allLevelpack),
      _loaderOnlineService(loaderOnlineService),
      _levelPackVerificator(levelPackVerificator),
      _signalBus(signalBus) {}

PackLoaderOfflineService::~PackLoaderOfflineService() = default;

void PackLoaderOfflineService::ResetCurrent() { _assetBundleCreateRequest.reset(); }

// Follows the scene bundle only: the settings request is local to Run, so during that second step
// this still reads the finished scene request.
float PackLoaderOfflineService::GetDownloadProgress() const {
  return _assetBundleCreateRequest ? _assetBundleCreateRequest->Progress() : 0.0f;
}

// Sets `missing` and returns null only when packaged data lacks the file. A file absent from the
// persistent folder still gives a request, whose failure to open shows up later as a null bundle.
std::shared_ptr<Bundle::BundleRequest> PackLoaderOfflineService::Open(const LevelPack& pack, bool settings,
                                                                      bool& missing) const {
  const std::string path = settings ? pack.SettingsBundlePath() : pack.SceneBundlePath();
  missing = false;
  if (pack.Setting.IsStreamingAssets || _allLevelpack) {
    auto bytes = _place.PackagedData.ReadBytes(path);
    if (!bytes) {
      missing = true;
      return nullptr;
    }
    return Bundle::AssetBundle::OpenBytesAsync(std::move(*bytes), _place.Async);
  }
  // A refused name cannot happen for names built from numbers; an empty path then fails to open.
  auto full = _place.PersistentFiles.Resolve(path);
  return Bundle::AssetBundle::OpenFileAsync(full ? full->string() : std::string(), _place.Async);
}

Engine::Routine PackLoaderOfflineService::Run() {
  _isLoading = true;
  while (!_currentLoadingLevelPacks.empty()) {
    LevelPack& pack = *_currentLoadingLevelPacks.front();
    const int number = pack.Setting.Number;
    _place.Log.Info("Start load " + pack.ToString() + " " + std::to_string(number));
    bool missing = false;
    bool missingSettings = false;
    _assetBundleCreateRequest = Open(pack, false, missing);
    if (!missing) {
      // The packaged settings file must be there too before anything is loaded.
      if (pack.Setting.IsStreamingAssets || _allLevelpack)
        missingSettings = !_place.PackagedData.Exists(pack.SettingsBundlePath());
    }
    // An absent packaged file ends the attempt here: the pack is not redirected to the online
    // loader and no signal is fired.
    if (missing || missingSettings) {
      _place.Log.Info("Skip loading pack: " + std::to_string(number));
      pack.FailedBundle();
    } else {
      // This copy keeps the request alive across the wait, since the condition holds a bare
      // pointer and ResetCurrent may clear the member.
      auto sceneRequest = _assetBundleCreateRequest;
      co_await Engine::Until{[r = sceneRequest.get()] { return r->IsDone(); }};
      std::shared_ptr<Bundle::AssetBundle> scenes = sceneRequest->TakeBundle();
      if (!scenes) {
        _place.Log.Warning("Level pack " + std::to_string(number) + " on the device does not load: " +
                           sceneRequest->Error());
        pack.FailedBundle();
        _place.Log.Info("Redirect load pack # " + std::to_string(number) + " to online");
        _loaderOnlineService.Load(pack);
      } else {
        auto settingsRequest = Open(pack, true, missing);
        // The request is null when the packaged settings cannot be read even though Exists found
        // them; that case takes the redirect below.
        if (settingsRequest) co_await Engine::Until{[r = settingsRequest.get()] { return r->IsDone(); }};
        std::shared_ptr<Bundle::AssetBundle> settingsBundle =
            settingsRequest ? std::shared_ptr<Bundle::AssetBundle>(settingsRequest->TakeBundle()) : nullptr;
        if (settingsBundle) {
          // Both bundles are handed over together, so a settings failure never leaves the pack
          // holding scenes from this loader.
          pack.LoadedBundle(std::move(scenes));
          pack.LoadedSettings(std::move(settingsBundle));
          // Pack 1 is exempt from the version check.
          if (number != 1 && !_levelPackVerificator.CheckLevelPackVersion(pack)) pack.Revalidated();
          _signalBus.Fire(Signals::LoadedLevelPackSignal{number});
        } else {
          _place.Log.Warning("Settings of level pack " + std::to_string(number) + " on the device do not load: " +
                             (settingsRequest ? settingsRequest->Error() : std::string("no file")));
          // The scene bundle is let go before both files are downloaded again.
          scenes->Unload();
          pack.FailedSettings();
          _place.Log.Info("Redirect load pack # " + std::to_string(number) + " to online");
          _loaderOnlineService.Load(pack);
        }
      }
    }
    // The pack leaves the queue only after it is dealt with, and the loop then tests the queue
    // again, so packs added during a wait are loaded in the same run.
    _currentLoadingLevelPacks.pop_front();
  }
  _assetBundleCreateRequest.reset();
  _isLoading = false;
  _loadingCoroutine = {};
}

}  // namespace Game::Managers::PackManager
