/*
 * Remembers which profile a manager bound to and finds its storage again after the active profile
 * changes. Bind takes the reference, Get resolves it and HearSwitch passes on switches.
 */
#include "rules/Helpers/ProfileStorage.h"

#include "kernel/WindowManager/Signals/UpdateProfileBackSignal.h"
#include "platform/di/SignalBus.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Helpers {

using Managers::SaveManager::ISaveStorage;

ISaveStorage* ProfileStorage::Bind() {
  _bound = _saveManager.GetActiveStorageReference();
  return _saveManager.GetActiveStorage();
}

ISaveStorage* ProfileStorage::Get() const {
  if (!_bound || !IsSwitched()) return _saveManager.GetActiveStorage();
  // The bound reference must still be on the list before its name is looked up; a removed profile
  // gives null, not the active storage.
  for (const auto& reference : _saveManager.GetAvailableStorageReferences())
    if (reference == _bound) return _saveManager.GetByNameStorageReferences(reference->DisplayName);
  return nullptr;
}

bool ProfileStorage::IsSwitched() const {
  return _bound && _saveManager.GetActiveStorageReference() != _bound;
}

DI::Subscription ProfileStorage::HearSwitch(DI::SignalBus& signalBus, std::function<void()> follow) {
  using UI::Windows::Signals::UpdateProfileBackSignal;
  if (!signalBus.IsDeclared<UpdateProfileBackSignal>()) return {};
  return signalBus.Subscribe<UpdateProfileBackSignal>([follow = std::move(follow)] { follow(); });
}

}  // namespace Game::Helpers
