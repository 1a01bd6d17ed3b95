#pragma once
#include "kernel/PuzzleManager/IPuzzleManager.h"

namespace Game::Managers::PuzzleManager {

// The profiles' jigsaw records; the map's collections build them. Until the puzzles exist no
// profile holds a record, so no level counts as collected, no piece as found and
// no chapter holds any.
class PuzzleManager : public IPuzzleManager {
 public:
  bool CheckPuzzleCollectedOnLevel(const std::string& profileName, int level) const override;
  bool IsLevelGetPuzzlePart(const std::string& profileName, int level) const override;
  int GetPuzzleCompleteToChapters(const std::string& profileName, int chapter) const override;
  // Whether the profile has completed the chapter's jigsaw (chapters from 0).
  virtual bool IsPuzzleCompleted(const std::string& profileName, int chapter) const;
};

}  // namespace Game::Managers::PuzzleManager
