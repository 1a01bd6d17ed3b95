#include "flow/GameManager/States/LevelLoadingState.h"

#include <fmt/format.h>

#include <any>
#include <stdexcept>

#include "flow/GameManager/GameManager.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "rules/BoosterManager/IBoosterSelection.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::Managers::GameManager::States {

const Engine::FieldTable<LevelLoadingState::Settings>& LevelLoadingState::Settings::Fields() {
  static const Engine::FieldTable<Settings> table{{"CountHint", &Settings::CountHint}};
  return table;
}

using UI::Windows::LoadingLevelWindow::LoadingLevelWindow;

void LevelLoadingState::Start() {
  _cameFrom = _gameManager.GetPreviousState();
  int hint = _random.Range(0, _settings.CountHint);
  _windowManager.Show<LoadingLevelWindow>({std::any(hint)});
  if (!_sceneManager.IsInitialized()) return;
  auto* storage = _saveManager.GetActiveStorage();
  if (!storage) throw std::runtime_error("LevelLoadingState: there is no active profile");
  _sceneName = fmt::format("level_{0}", storage->GetCurrentLevel());
  _sceneManager.SwitchScene(_sceneName);
}

void LevelLoadingState::Tick() {
  if (!_sceneManager.IsReady()) return;
  if (!_sceneName.empty() && _sceneManager.HasFailed(_sceneName)) {
    // Nothing of the level is there: no briefing, no play on an empty scene.
    const GameState back = _cameFrom == GameState::Menu ? GameState::Menu : GameState::Map;
    _log.ErrorF("The level scene '{0}' could not be loaded; back to {1}", _sceneName, ToString(back));
    // Its own close waits for a finished load, which never comes.
    _windowManager.GetWindow<LoadingLevelWindow>().CloseWithoutLevel();
    _windowManager.Hide<LoadingLevelWindow>();
    _gameManager.ChangeState(back);
    return;
  }
  _gamePauseManager.SetGamePaused(true);
  _windowManager.GetWindow<LoadingLevelWindow>().StartTapToContinueAnim();
  const bool boosters = _boosterSelection && _boosterSelection->HasSelectedBoosters();
  _gameManager.ChangeState(boosters ? GameState::BoosterApplying : GameState::PreGameplay);
}

}  // namespace Game::Managers::GameManager::States
