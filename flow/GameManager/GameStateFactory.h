/*
 * Declares the one place where a game state's value becomes the entity that runs it. The factories
 * come in through the constructor and are kept as references; CreateState selects one by the value
 * and passes ownership of the new entity out in a unique_ptr. The object remembers nothing about
 * the entities it has made.
 */
#pragma once
#include <memory>

#include "kernel/GameManager/GameState.h"
#include "platform/di/IFactory.h"

namespace Game::Managers::GameManager {

namespace States {
// Forward declarations are enough here, since the class names the states only as template
// arguments of factory references. Code that uses a returned entity, or destroys it, needs the
// full GameStateEntity.
class GameStateEntity;
class EmptyState;
class SplashScreenState;
class MenuState;
class LevelLoadingState;
class MapState;
class PuzzleState;
class InitLoadingState;
class CabinetState;
class BoosterApplyingState;
class TitleState;
class PreGameplayState;
class GameplayState;
class GameOverState;
class VictoryState;
class ComicsState;
}  // namespace States

// Makes a fresh state entity for a game state, one factory per state.
class GameStateFactory {
 public:
  // Shortens the signatures below; it is an alias, so a DI::IFactory of the same state binds
  // directly.
  template <typename T>
  using Factory = DI::IFactory<T>;

  GameStateFactory(Factory<States::EmptyState>& empty, Factory<States::SplashScreenState>& splashScreen,
                   Factory<States::MenuState>& menu, Factory<States::LevelLoadingState>& levelLoading,
                   Factory<States::MapState>& map, Factory<States::PuzzleState>& puzzle,
                   Factory<States::InitLoadingState>& initLoading, Factory<States::CabinetState>& cabinet,
                   Factory<States::BoosterApplyingState>& boosterApplying, Factory<States::TitleState>& title,
                   Factory<States::PreGameplayState>& preGameplay, Factory<States::GameplayState>& gameplay,
                   Factory<States::GameOverState>& gameOver, Factory<States::VictoryState>& victory,
                   Factory<States::ComicsState>& comics);

  // Throws std::out_of_range naming "gameState" for a value outside GameState.
  std::unique_ptr<States::GameStateEntity> CreateState(GameState gameState);

 private:
  // References cannot be rebound, so the set of factories is fixed for the object's lifetime and
  // the class is not copy-assignable.
  Factory<States::EmptyState>& _empty;
  Factory<States::SplashScreenState>& _splashScreen;
  Factory<States::MenuState>& _menu;
  Factory<States::LevelLoadingState>& _levelLoading;
  Factory<States::MapState>& _map;
  Factory<States::PuzzleState>& _puzzle;
  Factory<States::InitLoadingState>& _initLoading;
  Factory<States::CabinetState>& _cabinet;
  Factory<States::BoosterApplyingState>& _boosterApplying;
  Factory<States::TitleState>& _title;
  Factory<States::PreGameplayState>& _preGameplay;
  Factory<States::GameplayState>& _gameplay;
  Factory<States::GameOverState>& _gameOver;
  Factory<States::VictoryState>& _victory;
  Factory<States::ComicsState>& _comics;
};

}  // namespace Game::Managers::GameManager
