#pragma once
#include <cstdint>

namespace Game::Managers::LevelSettingsManager {

// Which level the player launched: the current one, an earlier one replayed, or a random one.
enum class ELevelType : int32_t { Current = 0, Previous = 1, Random = 2 };

}  // namespace Game::Managers::LevelSettingsManager
