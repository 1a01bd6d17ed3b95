#pragma once
#include "kernel/PuzzleManager/IPuzzleManager.h"

namespace Game::Managers::PuzzleManager {

// The profiles' jigsaw records; the map's collections build them.
class PuzzleManager : public IPuzzleManager {};

}  // namespace Game::Managers::PuzzleManager
