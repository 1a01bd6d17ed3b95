/*
 * Names the release kinds by which GameVersion formats its version text.
 */
#pragma once
#include <cstdint>

namespace Game::Configuration {

enum class GameVersionType : int32_t { QA = 0, Prod = 1, Stage = 2 };

}  // namespace Game::Configuration
