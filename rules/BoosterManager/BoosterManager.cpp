/*
 * Keeps the player's boosters in step with the active profile. Initialize binds the profile and
 * loads one Booster per kind; from then on changes of count are written back to the profile's
 * storage. On entering the BoosterApplying state the selected boosters are spent and the result is
 * saved. A profile switch saves the current counts, binds again and reloads, which replaces the
 * Booster objects.
 */
#include "rules/BoosterManager/BoosterManager.h"

#include <optional>
#include <stdexcept>

#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/BoosterManager/Booster.h"
#include "rules/BoosterManager/Signals/BoosterAcquireSignal.h"
#include "rules/BoosterManager/Signals/BoosterCountChangedSignal.h"
#include "rules/Helpers/PowerRecords.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::BoosterManager {

BoosterManager::BoosterManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
                               std::vector<BoosterPlayerSettings> defaultBoostersPlayerSettings,
                               std::vector<BoosterBalanceSettings> boostersBalanceSettings,
                               Analytics::IGameAnalyticsGroup& gameAnalyticsGroup, Engine::ILog& log)
    : _profile(saveManager),
      _signalBus(signalBus),
      _defaultBoostersPlayerSettings(std::move(defaultBoostersPlayerSettings)),
      _boostersBalanceSettings(std::move(boostersBalanceSettings)),
      _gameAnalyticsGroup(gameAnalyticsGroup),
      _log(log) {
  // Subscribed before Initialize has run; until then both handlers change nothing, as the list is
  // empty and FollowProfile and SaveCurrentState return at once.
  _applicationPause = _signalBus.Subscribe<GameManager::Signals::ApplicationPauseSignal>(
      [this](const GameManager::Signals::ApplicationPauseSignal& signal) {
        if (signal.Flag) SaveCurrentState();
      });
  _gameStateChanged = _signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& signal) {
        // Runs on every state change, before the state is tested, so boosters are spent from the
        // profile that is active now.
        FollowProfile();
        if (signal.NewGameState != GameManager::GameState::BoosterApplying) return;
        for (const auto& [type, booster] : _boostersDictionary) booster->Apply();
        SaveCurrentState();
      });
}

BoosterManager::~BoosterManager() = default;

void BoosterManager::Initialize() {
  _profile.Bind();
  Load();
  // Set only after Load, so nothing can be saved before the list holds the loaded records.
  _isInitialized = true;
  _profileSwitched = Helpers::ProfileStorage::HearSwitch(_signalBus, [this] { FollowProfile(); });
}

// Rebuilds the list from the profile. Without a saved array the authored defaults are used and, if
// there is a storage, written to it at once. References and pointers handed out earlier by
// GetBooster and GetBonuses are invalid afterwards, and selections are gone.
void BoosterManager::Load() {
  SaveManager::ISaveStorage* storage = _profile.Get();
  SaveManager::SaveRecordArray array = storage ? storage->GetBoostersSettings() : nullptr;
  std::vector<BoosterPlayerSettings> loaded;
  if (!array) {
    loaded = _defaultBoostersPlayerSettings;
    if (storage) storage->SetBoostersSettings(Helpers::PowerRecords::WriteBoosters(loaded));
  } else {
    loaded = Helpers::PowerRecords::ReadBoosters(array, _log);
  }
  _boostersDictionary.clear();
  // Fixes which kinds exist and their order. For each, the first saved record wins, then the first
  // authored default, then a count of 0. If the save holds only Acceleration with 2, that stays 2
  // and StartPack takes its default.
  for (BoosterType type : {BoosterType::Acceleration, BoosterType::StartPack}) {
    std::optional<BoosterPlayerSettings> record;
    for (const BoosterPlayerSettings& saved : loaded)
      if (saved.Type == type) {
        record = saved;
        break;
      }
    if (!record) {
      for (const BoosterPlayerSettings& fallback : _defaultBoostersPlayerSettings)
        if (fallback.Type == type) {
          record = fallback;
          break;
        }
      _log.WarningF("The saved boosters hold no {0}; it starts with the default record", ToString(type));
      if (!record) record = BoosterPlayerSettings(0, type);
    }
    // Stands in when no rules were authored for this kind.
    BoosterBalanceSettings balance(0, type);
    for (const BoosterBalanceSettings& authored : _boostersBalanceSettings)
      if (authored.Type == type) {
        balance = authored;
        break;
      }
    _boostersDictionary.emplace_back(type,
                                     std::make_unique<Booster>(*record, balance, _signalBus, _gameAnalyticsGroup));
  }
}

void BoosterManager::FollowProfile() {
  if (!_isInitialized || !_profile.IsSwitched()) return;
  // Has to come before Bind and Load: Load throws away the Booster objects that hold the counts of
  // the profile being left.
  SaveCurrentState();
  _profile.Bind();
  Load();
  _signalBus.Fire(Signals::BoosterCountChangedSignal{});
}

void BoosterManager::SaveCurrentState() {
  // Without this check, a pause signal arriving before Initialize could replace the saved boosters
  // with an empty list.
  if (!_isInitialized) return;
  SaveManager::ISaveStorage* storage = _profile.Get();
  if (!storage) return;
  std::vector<BoosterPlayerSettings> records;
  for (const auto& [type, booster] : _boostersDictionary) records.push_back(booster->Settings());
  storage->SetBoostersSettings(Helpers::PowerRecords::WriteBoosters(records));
}

void BoosterManager::Dispose() {
  if (!_isInitialized) return;
  // Has to run before the flag is cleared, since SaveCurrentState does nothing afterwards. A
  // second Dispose returns at the check above.
  SaveCurrentState();
  _applicationPause = {};
  _gameStateChanged = {};
  _profileSwitched = {};
  _isInitialized = false;
}

// Throws std::out_of_range for a kind not in the list, which before Load means any kind.
IBooster& BoosterManager::GetBooster(BoosterType type) const {
  for (const auto& [kind, booster] : _boostersDictionary)
    if (kind == type) return *booster;
  throw std::out_of_range("The given key '" + ToString(type) + "' was not present in the dictionary.");
}

// The pointers stay owned by the manager and are good only until the next Load.
std::vector<IBooster*> BoosterManager::GetBonuses() const {
  std::vector<IBooster*> boosters;
  for (const auto& [type, booster] : _boostersDictionary) boosters.push_back(booster.get());
  return boosters;
}

void BoosterManager::IncreaseBoosterCount(BoosterType boosterType, int32_t count) {
  // GetBooster throws for an unknown kind before anything is changed, saved or announced.
  GetBooster(boosterType).Settings().CountBooster += count;
  // Saved before the signals, so listeners run when the new count is already stored.
  SaveCurrentState();
  _signalBus.Fire(Signals::BoosterCountChangedSignal{});
  _signalBus.Fire(Signals::BoosterAcquireSignal{boosterType});
}

void BoosterManager::DecreaseBoosterCount(BoosterType boosterType, int32_t count) {
  GetBooster(boosterType).Settings().CountBooster -= count;
  SaveCurrentState();
  // No BoosterAcquireSignal here: that one is for added boosters only.
  _signalBus.Fire(Signals::BoosterCountChangedSignal{});
}

// Apply clears each selection, so this turns false once the selected boosters have been spent.
bool BoosterManager::HasSelectedBoosters() const {
  for (const auto& [type, booster] : _boostersDictionary)
    if (booster->IsSelected()) return true;
  return false;
}

}  // namespace Game::Managers::BoosterManager
