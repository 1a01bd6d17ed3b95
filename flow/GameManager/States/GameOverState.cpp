#include "flow/GameManager/States/GameOverState.h"

#include "kernel/Async/AsyncManager.h"

namespace Game::Managers::GameManager::States {

namespace {
Engine::Routine Wait(float seconds) { co_await Engine::Seconds{seconds}; }
}  // namespace

void GameOverState::Start() { _asyncManager.StartRoutine(Wait(_settings.WaitingTime)); }

}  // namespace Game::Managers::GameManager::States
