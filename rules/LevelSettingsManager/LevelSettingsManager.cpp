/*
 * Keeps one level's settings record in step with the active profile. Each load reads the stored
 * level, numbers the request and asks the provider, whose answer may come later. OnLevelSettings
 * drops outdated answers, patches the accepted record in place and only then fires the signal. The
 * request number guards against old answers, and the lifetime token against answers that come
 * after disposal.
 */
#include "rules/LevelSettingsManager/LevelSettingsManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/LevelSettingsManager/ILevelSettingsProvider.h"
#include "platform/di/SignalBus.h"
#include "platform/storage/RemoteConfig.h"
#include "rules/LevelSettingsManager/PlayedLevel.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/PackManager/Signals/LoadedLevelPackSignal.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::LevelSettingsManager {

using GameManager::GameState;

LevelSettingsManager::LevelSettingsManager(SaveManager::ISaveManager& saveManager,
                                           ILevelSettingsProvider& levelSettingsProvider,
                                           GameManager::IGameManager& gameManager,
                                           RemoteSettingsManager::RemoteSettingsManager* remoteSettingsManager,
                                           const Storage::RemoteConfig& remoteConfig, DI::SignalBus& signalBus)
    : _saveManager(saveManager),
      _levelSettingsProvider(levelSettingsProvider),
      _gameManager(gameManager),
      _remoteSettingsManager(remoteSettingsManager),
      _remoteConfig(remoteConfig),
      _signalBus(signalBus) {}

// Covers destruction without Dispose: the provider's callback holds a plain pointer to this
// object.
LevelSettingsManager::~LevelSettingsManager() { _lifetime.Expire(); }

void LevelSettingsManager::Initialize() {
  LevelSettingsUpdated();
  _settingsUpdated = _signalBus.Subscribe<Signals::LevelSettingsUpdatedSignal>([this] { LevelSettingsUpdated(); });
  _packLoaded = _signalBus.Subscribe<PackManager::Signals::LoadedLevelPackSignal>([this] {
    // Outside the menu a newly loaded pack does not trigger a reload, so it cannot replace the
    // record in the middle of a level.
    if (_gameManager.GetCurrentState() == GameState::Menu) LevelSettingsUpdated();
  });
}

void LevelSettingsManager::Dispose() {
  _lifetime.Expire();
  _settingsUpdated.Unsubscribe();
  _packLoaded.Unsubscribe();
}

LevelSettings& LevelSettingsManager::GetLevelSettings() const {
  if (!_levelSettings) throw std::logic_error(NotInitializedMessage);
  return *_levelSettings;
}

int32_t LevelSettingsManager::GetCurrentLevel() const {
  if (!_levelSettings) throw std::logic_error(NotInitializedMessage);
  return _currentLevel;
}

void LevelSettingsManager::LevelSettingsUpdated() {
  auto* storage = _saveManager.GetActiveStorage();
  // The level number changes at once, while the record stays the old one until the answer comes;
  // IsLoadedFor tells whether the two match. With no active storage the level is 0.
  _currentLevel = storage ? PlayedLevel(*storage) : 0;
  const uint64_t request = ++_request;
  // Set before the provider is asked, because an answer given inside that call sets the final
  // state, which must not be overwritten.
  _recordState = ERecordState::Loading;
  Engine::LifetimeToken alive = _lifetime.Token();
  _levelSettingsProvider.GetLevelSettings(_currentLevel, [this, alive, request](std::shared_ptr<LevelSettings> s) {
    // The token is a copy, so it can be checked even after this object is gone.
    if (alive.IsAlive()) OnLevelSettings(request, std::move(s));
  });
}

void LevelSettingsManager::OnLevelSettings(uint64_t request, std::shared_ptr<LevelSettings> settings) {
  // If request 1 is still open when request 2 starts, answer 1 fails this test and changes
  // nothing.
  if (request != _request) return;
  if (!settings) {
    // An earlier record stays in place and no signal is fired, so listeners have to ask
    // GetRecordState to learn of this.
    _recordState = ERecordState::Refused;
    return;
  }
  _recordState = ERecordState::Loaded;
  const int32_t n = _currentLevel;
  // The pointer is shared, not the contents copied, so the patches below write into the very
  // object the provider handed over.
  _levelSettings = std::move(settings);
  LevelSettings& record = *_levelSettings;
  if (_remoteSettingsManager) {
    // The record's own value goes in as the second argument, to stand when there is no patch.
    record.FullTime = _remoteSettingsManager->GetLevelFullTime(n, record.FullTime);
    record.GoldTime = _remoteSettingsManager->GetLevelGoldTime(n, record.GoldTime);
  }
  // For level 7 the key is level_7_silver_time. These two values are read even when there is no
  // remote settings manager.
  record.SilverTime = _remoteConfig.GetInt(fmt::format("level_{0}_silver_time", n), record.SilverTime);
  record.PredictedFailCount = _remoteConfig.GetInt(fmt::format("level_{0}_predicted_fail_count", n),
                                                   record.PredictedFailCount);
  // The fail count belongs to the profile, so it replaces the record's value whenever a storage is
  // active.
  if (auto* storage = _saveManager.GetActiveStorage()) record.FailCount = storage->GetFailLevelCount(n);
  // Fired last, so listeners find the record fully patched and the state already Loaded.
  _signalBus.Fire(Signals::LevelSettingsInitializedSignal{});
}

}  // namespace Game::Managers::LevelSettingsManager
