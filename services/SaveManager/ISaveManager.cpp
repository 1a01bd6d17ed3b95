/*
 * Gives the profile operations neutral results, so a manager without profiles need not override
 * them. Callers must be ready for null even right after CreateStorage. Active storage, common
 * storage and Save get no default here and must be implemented by each concrete manager.
 */
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::SaveManager {

SaveStorageReferencePtr ISaveManager::CreateStorage(const std::string&) { return nullptr; }
SaveStorageReferencePtr ISaveManager::CreateStorage(const std::string&, const std::string&) { return nullptr; }
void ISaveManager::RemoveStorage(std::string_view) {}
void ISaveManager::RemoveStorageToDisplayName(std::string_view) {}
void ISaveManager::SetActiveStorage(std::string_view) {}
void ISaveManager::SetActiveStorageToName(std::string_view) {}
std::vector<SaveStorageReferencePtr> ISaveManager::GetAvailableStorageReferences() const { return {}; }
ISaveStorage* ISaveManager::GetByNameStorageReferences(std::string_view) { return nullptr; }
SaveStorageReferencePtr ISaveManager::GetActiveStorageReference() const { return nullptr; }

}  // namespace Game::Managers::SaveManager
