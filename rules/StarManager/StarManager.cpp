/*
 * Keeps the star balance in memory and mirrors it to the active profile's storage. Each change
 * goes through the same steps: update the count, store it, then fire StarsUpdatedSignal.
 */
#include "rules/StarManager/StarManager.h"

#include <stdexcept>

#include "platform/di/SignalBus.h"
#include "rules/StarManager/Signals/StarsUpdatedSignal.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::StarManager {

StarManager::StarManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, int32_t maxCountStar)
    : _profile(saveManager), _signalBus(signalBus), _maxCountStar(maxCountStar) {}

// The first load fires no signal, so listeners read the starting balance through GetCount.
void StarManager::Initialize() {
  Load();
  _profileSwitched = Helpers::ProfileStorage::HearSwitch(_signalBus, [this] { FollowProfile(); });
}

// Bind attaches to the profile that is active now, while the other methods use Get on that same
// attachment.
void StarManager::Load() {
  SaveManager::ISaveStorage* storage = _profile.Bind();
  _currentCount = storage ? storage->GetStarCount() : 0;
}

void StarManager::FollowProfile() {
  if (!_profile.IsSwitched()) return;
  // Every change went to the old profile at once: the new one's balance is simply read.
  Load();
  _signalBus.Fire(Signals::StarsUpdatedSignal{_currentCount});
}

// Without a storage the change lives in memory only.
void StarManager::Store() {
  if (SaveManager::ISaveStorage* storage = _profile.Get()) storage->SetStarCount(_currentCount);
}

void StarManager::Decrease(int32_t count) {
  // Spending the exact balance is allowed: 10 stars less 10 leaves 0, while 9 less 10 throws
  // before anything is touched.
  if (_currentCount < count) throw std::logic_error("Assert hit! Trying to set negative stars count.");
  _currentCount -= count;
  Store();
  _signalBus.Fire(Signals::StarsUpdatedSignal{_currentCount});
}

void StarManager::Increase(int32_t count) {
  _currentCount += count;
  Store();
  _signalBus.Fire(Signals::StarsUpdatedSignal{_currentCount});
}

int32_t StarManager::GetAppearQueue() const {
  const SaveManager::ISaveStorage* storage = _profile.Get();
  return storage ? storage->GetStarAppearCount() : 0;
}

void StarManager::FlushAppearQueue() {
  if (SaveManager::ISaveStorage* storage = _profile.Get()) storage->SetStarAppearCount(_currentCount);
}

}  // namespace Game::Managers::StarManager
