/*
 * Maps a GameState value to the factory of the matching state class and hands the new entity to
 * the caller as a base pointer. The constructor only binds the fifteen factory references; the
 * choice is made in CreateState, on each call. The state headers are included here because
 * converting a pointer to a concrete state into a GameStateEntity pointer needs the complete
 * class.
 */
#include "flow/GameManager/GameStateFactory.h"

#include <fmt/format.h>

#include <stdexcept>

#include "flow/GameManager/States/BoosterApplyingState.h"
#include "flow/GameManager/States/CabinetState.h"
#include "flow/GameManager/States/ComicsState.h"
#include "flow/GameManager/States/EmptyState.h"
#include "flow/GameManager/States/GameOverState.h"
#include "flow/GameManager/States/GameplayState.h"
#include "flow/GameManager/States/InitLoadingState.h"
#include "flow/GameManager/States/LevelLoadingState.h"
#include "flow/GameManager/States/MapState.h"
#include "flow/GameManager/States/MenuState.h"
#include "flow/GameManager/States/PreGameplayState.h"
#include "flow/GameManager/States/PuzzleState.h"
#include "flow/GameManager/States/SplashScreenState.h"
#include "flow/GameManager/States/TitleState.h"
#include "flow/GameManager/States/VictoryState.h"

namespace Game::Managers::GameManager {

// Each parameter is a different instantiation of Factory, so the type ties an argument to its
// state. Only references are stored: the factories have to outlive this object.
GameStateFactory::GameStateFactory(Factory<States::EmptyState>& empty, Factory<States::SplashScreenState>& splashScreen,
                                   Factory<States::MenuState>& menu, Factory<States::LevelLoadingState>& levelLoading,
                                   Factory<States::MapState>& map, Factory<States::PuzzleState>& puzzle,
                                   Factory<States::InitLoadingState>& initLoading,
                                   Factory<States::CabinetState>& cabinet,
                                   Factory<States::BoosterApplyingState>& boosterApplying,
                                   Factory<States::TitleState>& title, Factory<States::PreGameplayState>& preGameplay,
                                   Factory<States::GameplayState>& gameplay, Factory<States::GameOverState>& gameOver,
                                   Factory<States::VictoryState>& victory, Factory<States::ComicsState>& comics)
    : _empty(empty),
      _splashScreen(splashScreen),
      _menu(menu),
      _levelLoading(levelLoading),
      _map(map),
      _puzzle(puzzle),
      _initLoading(initLoading),
      _cabinet(cabinet),
      _boosterApplying(boosterApplying),
      _title(title),
      _preGameplay(preGameplay),
      _gameplay(gameplay),
      _gameOver(gameOver),
      _victory(victory),
      _comics(comics) {}

// Nothing is cached: entering the same state twice calls its factory twice. The caller owns the
// result.
std::unique_ptr<States::GameStateEntity> GameStateFactory::CreateState(GameState gameState) {
  // There is no default branch, so a compiler that checks enum switches can point out a new
  // GameState value that has no case here. A new state needs its case, a constructor parameter and
  // a field.
  switch (gameState) {
    case GameState::Empty:
      return _empty.Create();
    case GameState::Splash:
      return _splashScreen.Create();
    case GameState::InitLoading:
      return _initLoading.Create();
    case GameState::Menu:
      return _menu.Create();
    case GameState::LevelLoading:
      return _levelLoading.Create();
    case GameState::Map:
      return _map.Create();
    case GameState::BoosterApplying:
      return _boosterApplying.Create();
    case GameState::PreGameplay:
      return _preGameplay.Create();
    case GameState::Gameplay:
      return _gameplay.Create();
    case GameState::GameOver:
      return _gameOver.Create();
    case GameState::Victory:
      return _victory.Create();
    case GameState::Comics:
      return _comics.Create();
    case GameState::Cabinet:
      return _cabinet.Create();
    case GameState::Puzzle:
      return _puzzle.Create();
    case GameState::Title:
      return _title.Create();
  }
  // Reached only when the value matches no case, for instance a number cast to GameState. The cast
  // to int32_t puts the raw number in the message, so an unmatched 99 ends it with "actual value
  // 99)".
  throw std::out_of_range(
      fmt::format("Specified argument was out of the range of valid values. (Parameter 'gameState', actual value {})",
                  static_cast<int32_t>(gameState)));
}

}  // namespace Game::Managers::GameManager
