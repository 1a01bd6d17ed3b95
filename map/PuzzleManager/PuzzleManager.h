#pragma once
#include <map>
#include <string>

#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "services/SaveManager/SaveValue.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::Managers::PuzzleManager {

// Where the player left one piece on the puzzle screen, as the screen stores it: "group" (the
// names of the pieces joined to it, a string array), "x", "y", "z" and "zrot" (floats).
using PositionTable = std::map<std::string, SaveManager::SaveValue>;

// The profiles' jigsaw records: the levels whose piece each profile found, the chapters whose
// jigsaw it completed, and where it left each piece on the puzzle screen. Profiles are named by
// their display names, levels and chapters count from 0.
class PuzzleManager : public IPuzzleManager {
 public:
  PuzzleManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus);
  virtual ~PuzzleManager();

  // True while a gamepad is attached: the puzzle screen's pieces then follow the gamepad cursor.
  bool IsCursorEnabled = false;

  void CollectPuzzleOnLevel(int level, const std::string& profileName);
  bool CheckPuzzleCollectedOnLevel(const std::string& profileName, int level) const override;
  bool IsLevelGetPuzzlePart(const std::string& profileName, int level) const override;
  int GetPuzzleCollectedCount(const std::string& profileName) const;
  int GetPuzzleCompleteToChapters(const std::string& profileName, int chapter) const override;
  void SetPuzzleCompleted(const std::string& profileName, int chapter);
  // Whether the profile has completed the chapter's jigsaw.
  virtual bool IsPuzzleCompleted(const std::string& profileName, int chapter) const;
  void SavePuzzlePartPosition(const PositionTable& table, const std::string& profileName, int level);
  bool isPartPositionContainsKey(const std::string& profileName, int level) const;
  // The stored table of the level's piece; an empty table when none is stored.
  PositionTable GetPositionTable(const std::string& profileName, int level) const;
  virtual void Dispose();

 protected:
  // Test stand-ins that answer the queries themselves.
  PuzzleManager() = default;

 private:
  SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
};

}  // namespace Game::Managers::PuzzleManager
