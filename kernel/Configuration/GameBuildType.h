#pragma once
#include <cstdint>

namespace Game::Configuration {

// The edition being built; it fixes the number of levels and chapters.
enum class GameBuildType : int32_t { Dalvo = 0, Yurn = 1, Tarnu = 2, Bixo = 3, All = 4 };

}  // namespace Game::Configuration
