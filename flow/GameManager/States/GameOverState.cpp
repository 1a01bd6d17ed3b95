/*
 * Starts a timed wait on the shared AsyncManager when the state is entered, its length taken from
 * the authored settings.
 */
#include "flow/GameManager/States/GameOverState.h"

#include "kernel/Async/AsyncManager.h"
#include "platform/core/FieldTable.h"

namespace Game::Managers::GameManager::States {

namespace {
// The seconds are passed by value, so the coroutine keeps its own copy and does not depend on the
// state that started it.
Engine::Routine Wait(float seconds) { co_await Engine::Seconds{seconds}; }
}  // namespace

const Engine::FieldTable<GameOverState::Settings>& GameOverState::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"WaitingTime", &Settings::WaitingTime}};
  return table;
}

void GameOverState::Start() { _asyncManager.StartRoutine(Wait(_settings.WaitingTime)); }

}  // namespace Game::Managers::GameManager::States
