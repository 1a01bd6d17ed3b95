#pragma once
#include <cstdint>

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "rules/Helpers/ProfileStorage.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::CoinManager {

// The player's coins. Read from the active profile at initialisation and again whenever another
// profile becomes active; every change is stored into that profile's storage at once (the next save
// writes it out).
class CoinManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  CoinManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, int32_t startCoinsValue,
              int32_t coinsPerLevel);

  void Initialize() override;
  void Dispose() override { _profileSwitched = {}; }

  bool HasCount(int32_t count) const { return _currentCount >= count; }
  // Throws std::logic_error "Assert hit! Trying to set negative coins count." and changes nothing
  // when the balance does not hold `count`.
  void Decrease(int32_t count);
  void Increase(int32_t count, bool fireSignal);
  // The coins of a won level, whatever the stars.
  void Increase(int32_t stars);
  int32_t GetCount() const { return _currentCount; }
  int32_t GetCoinsPerLevel() const { return _coinsPerLevel; }

 private:
  void Store();
  void Load();
  void FollowProfile();

  Helpers::ProfileStorage _profile;
  DI::SignalBus& _signalBus;
  DI::Subscription _profileSwitched;
  int32_t _currentCount = 0;
  int32_t _startCoinsValue;
  int32_t _coinsPerLevel;
};

}  // namespace Game::Managers::CoinManager
