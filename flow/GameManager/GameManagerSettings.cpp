/*
 * Ties the authored names of the settings record to struct members. Each table is a function-local
 * static, built on the first call and returned by reference afterwards. The names are separate
 * string literals, so renaming a member does not rename its authored field.
 */
#include "flow/GameManager/GameManagerSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Managers::GameManager {

const Engine::FieldTable<GameStateSettings>& GameStateSettings::Fields() {
  static const Engine::FieldTable<GameStateSettings> table{
      {"GameOverState", &GameStateSettings::GameOverState},
      {"VictoryState", &GameStateSettings::VictoryState},
      {"LevelLoadingState", &GameStateSettings::LevelLoadingState},
  };
  return table;
}

const Engine::FieldTable<GameManagerSettings>& GameManagerSettings::Fields() {
  static const Engine::FieldTable<GameManagerSettings> table{
      {"GameSettings", &GameManagerSettings::GameSettings},
      {"GameStatesSettings", &GameManagerSettings::GameStatesSettings},
  };
  return table;
}

}  // namespace Game::Managers::GameManager
