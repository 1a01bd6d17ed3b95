#pragma once
#include <string>

namespace Game::Managers::PuzzleManager {

// The profiles' jigsaw records, as far as the gamepad focus, the level end and the victory screen ask them.
class IPuzzleManager {
 public:
  virtual ~IPuzzleManager() = default;
  // The profile's puzzle record already holds the level (no record counts as an empty one).
  virtual bool CheckPuzzleCollectedOnLevel(const std::string& profileName, int level) const = 0;
  // The profile's puzzle record of the level exists and marks its jigsaw piece as found.
  virtual bool IsLevelGetPuzzlePart(const std::string& profileName, int level) const = 0;
  // How many of the chapter's pieces the profile has found, counted by the chapter each piece was
  // found in (chapters from 0).
  virtual int GetPuzzleCompleteToChapters(const std::string& profileName, int chapter) const = 0;
};

}  // namespace Game::Managers::PuzzleManager
