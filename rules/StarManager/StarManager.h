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

namespace Game::Managers::StarManager {

// The stars earned toward the star chest. Read from the active profile at initialisation and again
// whenever another profile becomes active; every change is stored into that profile's storage at
// once.
class StarManager final : public DI::IInitializable, public DI::IDisposable {
 public:
  StarManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, int32_t maxCountStar);

  void Initialize() override;
  void Dispose() override { _profileSwitched = {}; }

  bool HasCount(int32_t count) const { return _currentCount >= count; }
  // Throws std::logic_error and changes nothing when the balance does not hold `count`.
  void Decrease(int32_t count);
  void Increase(int32_t count);
  int32_t GetCount() const { return _currentCount; }
  // The stars that open the star chest.
  int32_t GetMaxCount() const { return _maxCountStar; }
  // The stored "star_appear_count"; 0 without a storage.
  int32_t GetAppearQueue() const;
  // Stores the balance as "star_appear_count".
  void FlushAppearQueue();

 private:
  void Store();
  void Load();
  void FollowProfile();

  Helpers::ProfileStorage _profile;
  DI::SignalBus& _signalBus;
  DI::Subscription _profileSwitched;
  int32_t _currentCount = 0;
  int32_t _maxCountStar;
};

}  // namespace Game::Managers::StarManager
