#pragma once

namespace Game::Managers::SaveManager {

class ISaveStorage;

// The player profiles and all save storages.
class ISaveManager {
 public:
  virtual ~ISaveManager() = default;
  // The active profile's storage; null when there is no profile.
  virtual ISaveStorage* GetActiveStorage() = 0;
  // The storage shared by all profiles; never null.
  virtual ISaveStorage& GetCommonStorage() = 0;
  // Writes every storage.
  virtual void Save() = 0;
};

}  // namespace Game::Managers::SaveManager
