/*
 * Keeps the coin balance in memory and mirrors it to the active profile's storage. Initialize must
 * run first, as until then the balance is 0 and no profile switch is heard. A change updates
 * memory, then storage, then listeners, so a listener finds both already up to date.
 */
#include "rules/CoinManager/CoinManager.h"

#include <stdexcept>

#include "platform/di/SignalBus.h"
#include "rules/CoinManager/Signals/CoinsUpdatedSignal.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::CoinManager {

CoinManager::CoinManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, int32_t startCoinsValue,
                         int32_t coinsPerLevel)
    : _profile(saveManager), _signalBus(signalBus), _startCoinsValue(startCoinsValue), _coinsPerLevel(coinsPerLevel) {}

void CoinManager::Initialize() {
  Load();
  _profileSwitched = Helpers::ProfileStorage::HearSwitch(_signalBus, [this] { FollowProfile(); });
}

void CoinManager::Load() {
  SaveManager::ISaveStorage* storage = _profile.Bind();
  // The start value serves as the storage's fallback, and as the balance itself when there is no
  // storage.
  _currentCount = storage ? storage->GetCoinCount(_startCoinsValue) : _startCoinsValue;
}

void CoinManager::FollowProfile() {
  if (!_profile.IsSwitched()) return;
  // Every change went to the old profile at once: the new one's wallet is simply read.
  Load();
  _signalBus.Fire(Signals::CoinsUpdatedSignal{_currentCount});
}

void CoinManager::Store() {
  if (SaveManager::ISaveStorage* storage = _profile.Get()) storage->SetCoinCount(_currentCount);
}

void CoinManager::Decrease(int32_t count) {
  // Tested before anything changes: with 30 coins, Decrease(50) throws and leaves 30, with nothing
  // stored or fired.
  if (_currentCount < count) throw std::logic_error("Assert hit! Trying to set negative coins count.");
  _currentCount -= count;
  Store();
  _signalBus.Fire(Signals::CoinsUpdatedSignal{_currentCount});
}

// With fireSignal false the coins are still stored, but listeners are not told.
void CoinManager::Increase(int32_t count, bool fireSignal) {
  _currentCount += count;
  Store();
  if (fireSignal) _signalBus.Fire(Signals::CoinsUpdatedSignal{_currentCount});
}

void CoinManager::Increase(int32_t) { Increase(_coinsPerLevel, true); }

}  // namespace Game::Managers::CoinManager
