#include "map/PuzzleManager/PuzzleManager.h"

namespace Game::Managers::PuzzleManager {

// Until the records are kept no profile holds one: no piece found, no jigsaw completed.
PuzzleManager::PuzzleManager(SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus)
    : _saveManager(&saveManager), _signalBus(&signalBus) {}

PuzzleManager::~PuzzleManager() = default;

void PuzzleManager::CollectPuzzleOnLevel(int, const std::string&) {}

bool PuzzleManager::CheckPuzzleCollectedOnLevel(const std::string&, int) const { return false; }

bool PuzzleManager::IsLevelGetPuzzlePart(const std::string&, int) const { return false; }

int PuzzleManager::GetPuzzleCollectedCount(const std::string&) const { return 0; }

int PuzzleManager::GetPuzzleCompleteToChapters(const std::string&, int) const { return 0; }

void PuzzleManager::SetPuzzleCompleted(const std::string&, int) {}

bool PuzzleManager::IsPuzzleCompleted(const std::string&, int) const { return false; }

void PuzzleManager::SavePuzzlePartPosition(const PositionTable&, const std::string&, int) {}

bool PuzzleManager::isPartPositionContainsKey(const std::string&, int) const { return false; }

PositionTable PuzzleManager::GetPositionTable(const std::string&, int) const { return {}; }

void PuzzleManager::Dispose() {}

}  // namespace Game::Managers::PuzzleManager
