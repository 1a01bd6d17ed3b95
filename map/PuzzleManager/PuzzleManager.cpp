#include "map/PuzzleManager/PuzzleManager.h"

namespace Game::Managers::PuzzleManager {

bool PuzzleManager::CheckPuzzleCollectedOnLevel(const std::string&, int) const { return false; }

bool PuzzleManager::IsLevelGetPuzzlePart(const std::string&, int) const { return false; }

int PuzzleManager::GetPuzzleCompleteToChapters(const std::string&, int) const { return 0; }

bool PuzzleManager::IsPuzzleCompleted(const std::string&, int) const { return false; }

}  // namespace Game::Managers::PuzzleManager
