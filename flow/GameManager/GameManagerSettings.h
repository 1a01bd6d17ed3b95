#pragma once
#include "flow/GameManager/States/BoosterApplyingState.h"
#include "flow/GameManager/States/GameOverState.h"
#include "flow/GameManager/States/LevelLoadingState.h"
#include "flow/GameManager/States/PreGameplayState.h"
#include "flow/GameManager/States/VictoryState.h"
#include "kernel/GameManager/GameSettings.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::GameManager {

// The authored values of the states that have any.
struct GameStateSettings {
  States::GameOverState::Settings GameOverState;
  States::PreGameplayState::Settings PreGameplayState;
  States::VictoryState::Settings VictoryState;
  States::LevelLoadingState::Settings LevelLoadingState;
  States::BoosterApplyingState::Settings BoosterApplyingState;  // not bound
  // "GameOverState" {WaitingTime}, "VictoryState" {WaitingTime}, "LevelLoadingState" {CountHint}; the
  // others have nothing authored.
  static const Engine::FieldTable<GameStateSettings>& Fields();
};

// The game manager installer's authored record.
struct GameManagerSettings {
  ::Game::Managers::GameManager::GameSettings GameSettings;
  GameStateSettings GameStatesSettings;
  // "GameSettings" (see GameSettings::Fields) and "GameStatesSettings".
  static const Engine::FieldTable<GameManagerSettings>& Fields();
};

}  // namespace Game::Managers::GameManager
