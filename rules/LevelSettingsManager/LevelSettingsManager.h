#pragma once
#include <cstdint>
#include <memory>

#include "kernel/LevelSettingsManager/LevelSettings.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Storage {
class RemoteConfig;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::RemoteSettingsManager {
class RemoteSettingsManager;
}

namespace Game::Managers::LevelSettingsManager {

class ILevelSettingsProvider;

// The settings record of the active profile's current level: fetched from the provider (the level
// packs), its times patched from the remote patches and the remote configuration, then announced
// with LevelSettingsInitializedSignal. Every level system waits for that signal or asks
// IsInitialized first.
class LevelSettingsManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  static constexpr const char* NotInitializedMessage =
      "Trying access non-initialized level balance. Wait when LevelSettingsManager was be initialized.";

  // Without remote patches (no content delivery) the authored times stay.
  LevelSettingsManager(SaveManager::ISaveManager& saveManager, ILevelSettingsProvider& levelSettingsProvider,
                       GameManager::IGameManager& gameManager,
                       RemoteSettingsManager::RemoteSettingsManager* remoteSettingsManager,
                       const Storage::RemoteConfig& remoteConfig, DI::SignalBus& signalBus);
  ~LevelSettingsManager() override;

  void Initialize() override;
  void Dispose() override;

  bool IsInitialized() const { return _levelSettings != nullptr; }
  // Both throw std::logic_error with NotInitializedMessage before the first load.
  LevelSettings& GetLevelSettings() const;
  int32_t GetCurrentLevel() const;

  // Loads the stored current level's record; the old one stays until the answer replaces it.
  void LevelSettingsUpdated();

  // How the latest load (of the stored current level) went: its answer has not come yet, it
  // brought the record, or it came with none (the level packs refuse a record they cannot read,
  // and log why).
  enum class ERecordState { Loading, Loaded, Refused };
  ERecordState GetRecordState() const { return _recordState; }
  // Whether the loaded record is that of `level`.
  bool IsLoadedFor(int32_t level) const { return _recordState == ERecordState::Loaded && _currentLevel == level; }

 private:
  void OnLevelSettings(uint64_t request, std::shared_ptr<LevelSettings> settings);

  int32_t _currentLevel = 0;
  std::shared_ptr<LevelSettings> _levelSettings;
  SaveManager::ISaveManager& _saveManager;
  ILevelSettingsProvider& _levelSettingsProvider;
  GameManager::IGameManager& _gameManager;
  RemoteSettingsManager::RemoteSettingsManager* _remoteSettingsManager;
  const Storage::RemoteConfig& _remoteConfig;
  DI::SignalBus& _signalBus;
  // Only the answer to the latest request is taken: a slow answer for a level the player has since
  // left must not overwrite the current one.
  uint64_t _request = 0;
  ERecordState _recordState = ERecordState::Loading;
  Engine::LifetimeGuard _lifetime;
  DI::Subscription _settingsUpdated;
  DI::Subscription _packLoaded;
};

}  // namespace Game::Managers::LevelSettingsManager
