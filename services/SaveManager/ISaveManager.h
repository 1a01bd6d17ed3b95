#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "services/SaveManager/SaveStorageReference.h"

namespace Game::Managers::SaveManager {

class ISaveStorage;

// The player profiles and all save storages: the common storage shared by all profiles and one
// storage per profile. Profiles keep an order (see PlayerPrefsSaveManager).
//
// The profile operations have defaults for managers that keep no profiles (test stand-ins):
// nothing is made, nothing matches.
class ISaveManager {
 public:
  virtual ~ISaveManager() = default;

  // Adds a profile with a new empty storage and a new GUID as its file name; not made active.
  // Null when the profile cannot be made.
  virtual SaveStorageReferencePtr CreateStorage(const std::string& displayName);
  // Adds a profile with a new empty storage; not made active. Null when the profile cannot be made.
  virtual SaveStorageReferencePtr CreateStorage(const std::string& displayName, const std::string& fileName);
  // Removes the first profile with that file name / display name; no match changes nothing.
  virtual void RemoveStorage(std::string_view fileName);
  virtual void RemoveStorageToDisplayName(std::string_view displayName);
  // Makes the first profile with that file name / display name active; no match changes nothing.
  virtual void SetActiveStorage(std::string_view fileName);
  virtual void SetActiveStorageToName(std::string_view displayName);
  // A new list of every profile's reference, in profile order.
  virtual std::vector<SaveStorageReferencePtr> GetAvailableStorageReferences() const;
  // The storage of the last profile with that display name, or null.
  virtual ISaveStorage* GetByNameStorageReferences(std::string_view name);
  // The active profile's storage; null when there is no profile.
  virtual ISaveStorage* GetActiveStorage() = 0;
  // The active profile's reference; null when there is no profile.
  virtual SaveStorageReferencePtr GetActiveStorageReference() const;
  // The storage shared by all profiles; never null.
  virtual ISaveStorage& GetCommonStorage() = 0;
  // Writes every storage.
  virtual void Save() = 0;
};

}  // namespace Game::Managers::SaveManager
