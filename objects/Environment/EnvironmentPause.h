#pragma once
#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"

namespace Game::Entities::Environment {

// Whether a decoration sits this frame out: only while the game is paused, and not in the states
// where the scene stays alive behind a window (the win screen always, the briefing for the ones that
// ask). Without a pause manager nothing is ever paused.
inline bool IsHeldByPause(const Managers::GameManager::GamePauseManager* pause,
                          const Managers::GameManager::IGameManager* game, bool runsInPreGameplay) {
  using Managers::GameManager::GameState;
  if (!pause || !pause->IsPaused()) return false;
  const GameState state = game ? game->GetCurrentState() : GameState::Gameplay;
  if (state == GameState::Victory) return false;
  return !(runsInPreGameplay && state == GameState::PreGameplay);
}

}  // namespace Game::Entities::Environment
