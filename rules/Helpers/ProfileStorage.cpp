#include "rules/Helpers/ProfileStorage.h"

#include "services/SaveManager/ISaveManager.h"

namespace Game::Helpers {

using Managers::SaveManager::ISaveStorage;

ISaveStorage* ProfileStorage::Bind() {
  _bound = _saveManager.GetActiveStorageReference();
  return _saveManager.GetActiveStorage();
}

ISaveStorage* ProfileStorage::Get() const {
  if (!_bound || !IsSwitched()) return _saveManager.GetActiveStorage();
  for (const auto& reference : _saveManager.GetAvailableStorageReferences())
    if (reference == _bound) return _saveManager.GetByNameStorageReferences(reference->DisplayName);
  return nullptr;
}

bool ProfileStorage::IsSwitched() const {
  return _bound && _saveManager.GetActiveStorageReference() != _bound;
}

}  // namespace Game::Helpers
