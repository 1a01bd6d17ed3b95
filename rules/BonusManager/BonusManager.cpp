/*
 * Holds the bonuses of the current profile, each in its own scope, and keeps their records in the
 * profile's storage. Initialize binds the storage, builds the bonuses from the saved or default
 * records and then starts listening. Count changes are made on the live bonus, saved at once and
 * then announced. A profile switch saves to the old storage, rebuilds the bonuses from the new one
 * and announces the counts. Saving works only between Initialize and Dispose.
 */
#include "rules/BonusManager/BonusManager.h"

#include <stdexcept>

#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/BonusScope.h"
#include "rules/BonusManager/Signals/BonusAcquireSignal.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "rules/BonusManager/Signals/BonusSpentSignal.h"
#include "rules/Helpers/PowerRecords.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::BonusManager {

using GameManager::GameState;

BonusManager::BonusManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
                           std::vector<BonusPlayerSettings> defaultBonusPlayerSettings,
                           std::vector<BonusBalanceSettings> bonusBalanceSettings,
                           BonusScopeFactory& hammerBonusFactory, BonusScopeFactory& cancelBonusFactory,
                           Engine::ILog& log)
    : _profile(saveManager),
      _signalBus(signalBus),
      _defaultBonusPlayerSettings(std::move(defaultBonusPlayerSettings)),
      _bonusBalanceSettings(std::move(bonusBalanceSettings)),
      _hammerBonusFactory(hammerBonusFactory),
      _cancelBonusFactory(cancelBonusFactory),
      _log(log) {}

BonusManager::~BonusManager() = default;

void BonusManager::Initialize() {
  // Must come before LoadLastState, which reads through the bound storage.
  _profile.Bind();
  LoadLastState();
  _gameStateChanged = _signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& signal) {
        const GameState state = signal.NewGameState;
        // These states end play, so each bonus is cancelled, not stopped: a running one ends
        // without its OnStop, and bonuses that are not running ignore the signal.
        if (state != GameState::Menu && state != GameState::GameOver && state != GameState::Victory) return;
        for (int32_t type = 0; type <= static_cast<int32_t>(BonusType::CancelTask); ++type) {
          Signals::CancelBonusSignal cancel;
          cancel.BonusType = static_cast<BonusType>(type);
          _signalBus.Fire(cancel);
        }
      });
  _applicationPause = _signalBus.Subscribe<GameManager::Signals::ApplicationPauseSignal>(
      [this](const GameManager::Signals::ApplicationPauseSignal& signal) {
        // Saves when the pause begins; coming back changes nothing.
        if (signal.Flag) SaveCurrentState();
      });
  // A spent hammer is a changed count: stored at once.
  _bonusSpent = _signalBus.Subscribe<Signals::BonusSpentSignal>([this] { SaveCurrentState(); });
  _profileSwitched = Helpers::ProfileStorage::HearSwitch(_signalBus, [this] { FollowProfile(); });
  // Set last, because SaveCurrentState, FollowProfile and Dispose do nothing while it is false.
  _isInitialized = true;
}

void BonusManager::FollowProfile() {
  if (!_isInitialized || !_profile.IsSwitched()) return;
  // The counts go back to the profile they came from before the new profile's are read.
  SaveCurrentState();
  // Moves `_profile` to the new storage. Done before the save, it would write the old profile's
  // counts into the new one.
  _profile.Bind();
  LoadLastState();
  _signalBus.Fire(Signals::BonusCountChangedSignal{});
}

// Looks in the saved records, then in the defaults, and at last makes a record with count 0 in
// state Stop. The first match wins if a type appears twice.
BonusPlayerSettings BonusManager::RecordOf(const std::vector<BonusPlayerSettings>& loaded, BonusType type) const {
  for (const BonusPlayerSettings& record : loaded)
    if (record.Type == type) return record;
  for (const BonusPlayerSettings& record : _defaultBonusPlayerSettings)
    if (record.Type == type) {
      _log.WarningF("The saved bonuses hold no {0}; it starts with the default record", ToString(type));
      return record;
    }
  _log.WarningF("Neither the saved nor the authored bonuses hold {0}; it starts empty", ToString(type));
  return BonusPlayerSettings(0, type, BonusState::Stop);
}

// A type without authored balance gets a default-built one with only its type set, and no warning.
BonusBalanceSettings BonusManager::BalanceOf(BonusType type) const {
  for (const BonusBalanceSettings& balance : _bonusBalanceSettings)
    if (balance.Type == type) return balance;
  BonusBalanceSettings none;
  none.Type = type;
  return none;
}

void BonusManager::LoadLastState() {
  SaveManager::ISaveStorage* storage = _profile.Get();
  std::vector<BonusPlayerSettings> loaded;
  SaveManager::SaveRecordArray array = storage ? storage->GetBonusesSettings() : nullptr;
  // Null means nothing was saved yet: the defaults are used and written back at once. An array
  // that exists but lacks a type takes the other branch, and RecordOf fills the gap. Without a
  // storage the defaults live in memory only.
  if (!array) {
    loaded = _defaultBonusPlayerSettings;
    if (storage) storage->SetBonusesSettings(Helpers::PowerRecords::WriteBonuses(loaded));
  } else {
    loaded = Helpers::PowerRecords::ReadBonuses(array, _log);
  }
  // The old scopes go before new ones are made, so two bonuses of one type do not answer the same
  // signal. References taken from GetBonus earlier belong to the old scopes and must be fetched
  // again.
  _bonusesDictionary.clear();
  // This order is also the order of the saved records, of Tick and of GetBonuses: cancel first,
  // then the hammer.
  _bonusesDictionary.emplace_back(
      BonusType::CancelTask,
      _cancelBonusFactory.Create(RecordOf(loaded, BonusType::CancelTask), BalanceOf(BonusType::CancelTask)));
  _bonusesDictionary.emplace_back(BonusType::MultifunctionalHammer,
                                  _hammerBonusFactory.Create(RecordOf(loaded, BonusType::MultifunctionalHammer),
                                                             BalanceOf(BonusType::MultifunctionalHammer)));
}

// Replaces the whole stored array with one record for each bonus held here. Without a storage
// nothing is written.
void BonusManager::SaveCurrentState() {
  if (!_isInitialized) return;
  SaveManager::ISaveStorage* storage = _profile.Get();
  if (!storage) return;
  std::vector<BonusPlayerSettings> records;
  // A bonus whose scope went first (the scene's end) gives the record it had then.
  for (const auto& [type, scope] : _bonusesDictionary) records.push_back(scope->Record());
  storage->SetBonusesSettings(Helpers::PowerRecords::WriteBonuses(records));
}

void BonusManager::Tick() {
  for (const auto& [type, scope] : _bonusesDictionary) scope->Tick();
}

void BonusManager::Dispose() {
  if (!_isInitialized) return;
  // Has to run while `_isInitialized` is still true, or it would save nothing. The flag is cleared
  // at the end and makes a second Dispose do nothing.
  SaveCurrentState();
  _gameStateChanged = {};
  _applicationPause = {};
  _bonusSpent = {};
  _profileSwitched = {};
  _isInitialized = false;
}

// Throws for a type that is not held, which before Initialize means every type. It does not ask
// whether the scope is alive, while GetBonuses leaves dead scopes out.
IBonus& BonusManager::GetBonus(BonusType type) const {
  for (const auto& [kind, scope] : _bonusesDictionary)
    if (kind == type) return scope->Bonus();
  throw std::out_of_range("The given key '" + ToString(type) + "' was not present in the dictionary.");
}

std::vector<IBonus*> BonusManager::GetBonuses() const {
  std::vector<IBonus*> bonuses;
  for (const auto& [type, scope] : _bonusesDictionary)
    if (scope->IsAlive()) bonuses.push_back(&scope->Bonus());
  return bonuses;
}

// Changes the live record first, so the save and both signals see the new count: 3 plus 2 is
// stored as 5 before a listener runs. An unknown type throws before anything is changed.
void BonusManager::IncreaseBonusCount(BonusType type, int32_t count) {
  GetBonus(type).Settings().CountBonus += count;
  SaveCurrentState();
  _signalBus.Fire(Signals::BonusCountChangedSignal{});
  _signalBus.Fire(Signals::BonusAcquireSignal{type});
}

// Announces only that counts changed; BonusSpentSignal is not fired from here.
void BonusManager::DecreaseBonusCount(BonusType type, int32_t count) {
  GetBonus(type).Settings().CountBonus -= count;
  SaveCurrentState();
  _signalBus.Fire(Signals::BonusCountChangedSignal{});
}

}  // namespace Game::Managers::BonusManager
