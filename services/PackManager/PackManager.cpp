/*
 * Passes the game's questions about level packs to the collector, and questions about a running
 * download to the two loaders. A default-built manager holds null pointers instead of these
 * collaborators, so the calls test them first and fall back to null, false, None, zero or doing
 * nothing. From Initialize to Dispose it also listens for the application pausing, so that the
 * collector's settings are saved then.
 */
#include "services/PackManager/PackManager.h"

#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "platform/di/SignalBus.h"
#include "services/PackManager/IPackLoader.h"

namespace Game::Managers::PackManager {

PackManager::PackManager(IPackLoader& packLoaderOnlineService, IPackLoader& packLoaderOfflineService,
                         DI::SignalBus& signalBus, IPackCollector& packCollector)
    : _packLoaderOnlineService(&packLoaderOnlineService),
      _packLoaderOfflineService(&packLoaderOfflineService),
      _signalBus(&signalBus),
      _packCollector(&packCollector) {}

Engine::AsyncOp PackManager::GetCurrentScene(const std::string& sceneName) {
  return _packCollector ? _packCollector->GetCurrentScene(sceneName) : nullptr;
}
bool PackManager::ContainsScene(const std::string& sceneName) const {
  return _packCollector && _packCollector->ContainsScene(sceneName);
}
void PackManager::GetLevelSettings(int level, LevelSettingsCallback callback) {
  if (_packCollector) _packCollector->GetLevelSettings(level, std::move(callback));
}
bool PackManager::IsLoadedCurrentLevelPack() const { return _packCollector && _packCollector->IsLoadedCurrentLevelPack(); }
bool PackManager::IsLoadingAllLevelPacks() const { return _packCollector && _packCollector->IsLoadingAllLevelPacks(); }
ECheckingPackState PackManager::TryLoadNextLevelPack() {
  return _packCollector ? _packCollector->TryLoadNextLevelPack() : ECheckingPackState::None;
}
ECheckingPackState PackManager::TryLoadLevelPack(int level) {
  return _packCollector ? _packCollector->TryLoadLevelPack(level) : ECheckingPackState::None;
}
bool PackManager::IsLoadedAllLevelPacks() const { return _packCollector && _packCollector->IsLoadedAllLevelPacks(); }
void PackManager::LoadAllLevelPacks() {
  if (_packCollector) _packCollector->LoadAllLevelPacks();
}

bool PackManager::IsLoadingLevelPack() const {
  return (_packLoaderOnlineService && _packLoaderOnlineService->IsLoading()) ||
         (_packLoaderOfflineService && _packLoaderOfflineService->IsLoading());
}

float PackManager::GetDownloadProgress() const {
  // The online loader is asked first, and the result is the progress of one loader, not a sum:
  // with online at 0.4 and offline at 0.9, both loading, this gives 0.4.
  if (_packLoaderOnlineService && _packLoaderOnlineService->IsLoading())
    return _packLoaderOnlineService->GetDownloadProgress();
  if (_packLoaderOfflineService && _packLoaderOfflineService->IsLoading())
    return _packLoaderOfflineService->GetDownloadProgress();
  return 0.0f;
}

void PackManager::SaveCurrentState() {
  if (_packCollector) _packCollector->SaveSettings();
}

void PackManager::Initialize() {
  if (!_signalBus) return;
  _pauseSubscription = _signalBus->Subscribe<GameManager::Signals::ApplicationPauseSignal>(
      [this](const GameManager::Signals::ApplicationPauseSignal& signal) {
        // The signal also carries a false flag, which saves nothing.
        if (signal.Flag) SaveCurrentState();
      });
}

void PackManager::Dispose() {
  // Saves what changed since the last pause, then drops the subscription, whose handler holds
  // `this`.
  SaveCurrentState();
  _pauseSubscription = {};
}

PlatformSyffix PackManager::Platform() {
#if defined(__ANDROID__)
  // Chosen when the program is built. __APPLE__ is defined for iOS as well as macOS, so both take
  // the OSX folder.
  return PlatformSyffix::Android;
#elif defined(__APPLE__)
  return PlatformSyffix::OSX;
#else
  return PlatformSyffix::Windows;
#endif
}

}  // namespace Game::Managers::PackManager
