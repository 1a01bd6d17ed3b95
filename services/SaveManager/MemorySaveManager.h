#pragma once
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/MemorySaveStorage.h"

namespace Game::Managers::SaveManager {

// Saves kept in memory for the run: the common storage and the one profile "Player". Stands in
// until the stored-preferences manager is bound; `Save` only counts.
class MemorySaveManager final : public ISaveManager {
 public:
  ISaveStorage* GetActiveStorage() override { return &_player; }
  ISaveStorage& GetCommonStorage() override { return _common; }
  void Save() override { ++_saveCount; }

  int SaveCount() const { return _saveCount; }

 private:
  MemorySaveStorage _common;
  MemorySaveStorage _player;
  int _saveCount = 0;
};

}  // namespace Game::Managers::SaveManager
