#include "flow/GameManager/States/LevelLoadingState.h"

#include <fmt/format.h>

#include <any>
#include <stdexcept>

#include "flow/GameManager/GameManager.h"
#include "frame/GameManager/GamePauseManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "kernel/GameManager/LevelRefusals.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "rules/BoosterManager/IBoosterSelection.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/PlayedLevel.h"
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
  // A replay of the previous level or a random launch plays another level than the stored one.
  _level = LevelSettingsManager::PlayedLevel(*storage);
  _sceneName = fmt::format("level_{0}", _level);
  // What the scene coming in refuses of itself is its own, not a level's before it.
  if (_refusals) _refusals->Clear();
  // The level is entered with its own record only. It is asked for again unless it is in (an ask
  // made before its pack was there would never be answered).
  if (_levelSettings && !_levelSettings->IsLoadedFor(_level)) _levelSettings->LevelSettingsUpdated();
  _sceneManager.SwitchScene(_sceneName);
}

void LevelLoadingState::GoBack(const std::string& error) {
  const GameState back = _cameFrom == GameState::Menu ? GameState::Menu : GameState::Map;
  _log.ErrorF("{0}; back to {1}", error, ToString(back));
  // Its own close waits for a finished load, which never comes.
  _windowManager.GetWindow<LoadingLevelWindow>().CloseWithoutLevel();
  _windowManager.Hide<LoadingLevelWindow>();
  _gameManager.ChangeState(back);
}

void LevelLoadingState::Tick() {
  if (!_sceneManager.IsReady()) return;
  if (_sceneName.empty()) {
    // No scene was asked for (the scenes were not up yet): nothing to check.
  } else if (_sceneManager.HasFailed(_sceneName)) {
    // Nothing of the level is there: no briefing, no play on an empty scene.
    GoBack(fmt::format("The level scene '{0}' could not be loaded", _sceneName));
    return;
  } else if (_refusals && _refusals->IsRefused()) {
    std::string what;
    for (const std::string& reason : _refusals->Reasons()) what += (what.empty() ? "" : "; ") + reason;
    GoBack(fmt::format("Level {0} cannot be played: {1}", _level, what));
    return;
  } else if (_levelSettings) {
    using ERecordState = LevelSettingsManager::LevelSettingsManager::ERecordState;
    // The briefing and every level system need the record: its answer comes in a frame or two.
    if (_levelSettings->GetRecordState() == ERecordState::Loading) return;
    if (_levelSettings->GetRecordState() == ERecordState::Refused) {
      GoBack(fmt::format("Level {0} cannot be played: its LevelSettings record was refused", _level));
      return;
    }
  }
  _gamePauseManager.SetGamePaused(true);
  _windowManager.GetWindow<LoadingLevelWindow>().StartTapToContinueAnim();
  const bool boosters = _boosterSelection && _boosterSelection->HasSelectedBoosters();
  _gameManager.ChangeState(boosters ? GameState::BoosterApplying : GameState::PreGameplay);
}

}  // namespace Game::Managers::GameManager::States
