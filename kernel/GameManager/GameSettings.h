#pragma once
#include <cstdint>

#include "kernel/Configuration/GameBuildType.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::GameManager {

// The level-progression numbers of the authored game record; the game manager adjusts them by
// build type, and the windows and the walkthrough recordings read them as authored.
struct GameSettings {
  int32_t MaxLevel = 0;
  int32_t ChapterCount = 0;
  int32_t ChapterLength = 0;
  int32_t FirstBonusLevel = 0;
  int32_t LastBonusLevel = 0;
  int32_t YurnBonusLevel = 0;

  // Authored under the members' names.
  static const Engine::FieldTable<GameSettings>& Fields();

  // The record a build of `buildType` plays with: Dalvo has 64 as its highest level and 4 chapters,
  // Yurn, Tarnu and Bixo 78 and 5, with the other numbers as authored; All keeps the authored
  // record. Throws std::out_of_range for a value outside GameBuildType.
  GameSettings ForBuildType(Configuration::GameBuildType buildType) const;
};

}  // namespace Game::Managers::GameManager
