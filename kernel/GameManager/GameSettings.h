#pragma once
#include <cstdint>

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
};

}  // namespace Game::Managers::GameManager
