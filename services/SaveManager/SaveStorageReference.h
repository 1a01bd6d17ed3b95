#pragma once
#include <memory>
#include <string>

namespace Game::Managers::SaveManager {

// A profile's identity. References are compared by identity (the pointer), not by their texts;
// they never change once made (there is no rename).
struct SaveStorageReference {
  // The name the player chose; also the name of the preference that holds the profile's storage.
  std::string DisplayName;
  // The profile's identifier; "active_storage_id" names the active profile by it.
  std::string FileName;
};

// Shared: windows keep the references they list while profiles come and go.
using SaveStorageReferencePtr = std::shared_ptr<const SaveStorageReference>;

}  // namespace Game::Managers::SaveManager
