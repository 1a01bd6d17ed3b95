#pragma once
#include "kernel/GameManager/GameState.h"

namespace Game::Managers::GameManager::Signals {

// Fired by ChangeState after the new state has started and the storages were saved. NewGameState
// is the state current at that moment (a nested change may have moved on already).
struct GameStateChangedSignal {
  GameState NewGameState = GameState::Empty;
  GameState OldGameState = GameState::Empty;
  friend bool operator==(const GameStateChangedSignal&, const GameStateChangedSignal&) = default;
};

}  // namespace Game::Managers::GameManager::Signals
