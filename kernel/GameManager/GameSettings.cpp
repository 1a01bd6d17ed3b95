#include "kernel/GameManager/GameSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Managers::GameManager {

const Engine::FieldTable<GameSettings>& GameSettings::Fields() {
  static const Engine::FieldTable<GameSettings> table{
      {"MaxLevel", &GameSettings::MaxLevel},
      {"ChapterCount", &GameSettings::ChapterCount},
      {"ChapterLength", &GameSettings::ChapterLength},
      {"FirstBonusLevel", &GameSettings::FirstBonusLevel},
      {"LastBonusLevel", &GameSettings::LastBonusLevel},
      {"YurnBonusLevel", &GameSettings::YurnBonusLevel},
  };
  return table;
}

}  // namespace Game::Managers::GameManager
