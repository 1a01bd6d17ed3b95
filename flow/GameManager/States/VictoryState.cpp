/*
 * Maps the key "WaitingTime" to its member through one table, built on the first call and shared
 * by later ones.
 */
#include "flow/GameManager/States/VictoryState.h"

#include "platform/core/FieldTable.h"

namespace Game::Managers::GameManager::States {

const Engine::FieldTable<VictoryState::Settings>& VictoryState::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"WaitingTime", &Settings::WaitingTime}};
  return table;
}

}  // namespace Game::Managers::GameManager::States
