#pragma once
#include <functional>
#include <string>

#include "platform/di/Subscription.h"
#include "services/SaveManager/SaveStorageReference.h"

namespace DI {
class SignalBus;
}

namespace Game::Managers::SaveManager {
class ISaveManager;
class ISaveStorage;
}  // namespace Game::Managers::SaveManager

namespace Game::Helpers {

// The storage of the profile a manager read its records from. A manager that keeps a profile's
// records in memory writes them back here, never into a profile made active since: a profile switch
// must not carry one player's wallet into another's storage.
class ProfileStorage {
 public:
  explicit ProfileStorage(Managers::SaveManager::ISaveManager& saveManager) : _saveManager(saveManager) {}

  // Binds to the profile active now and gives its storage (null when there is none).
  Managers::SaveManager::ISaveStorage* Bind();
  // The bound profile's storage; null when that profile is gone. Unbound (or a save manager that
  // keeps no profiles): the active storage.
  Managers::SaveManager::ISaveStorage* Get() const;
  // Whether the bound profile is no longer the active one.
  bool IsSwitched() const;
  // The bound profile's display name; empty when unbound.
  std::string DisplayName() const { return _bound ? _bound->DisplayName : std::string(); }

  // Calls `follow` each time the profile windows say another profile became active. A world
  // without the windows has nothing that switches profiles: nothing is heard there.
  [[nodiscard]] static DI::Subscription HearSwitch(DI::SignalBus& signalBus, std::function<void()> follow);

 private:
  Managers::SaveManager::ISaveManager& _saveManager;
  Managers::SaveManager::SaveStorageReferencePtr _bound;
};

}  // namespace Game::Helpers
