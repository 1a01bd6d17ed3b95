/*
 * Turns the skip signal into a finished level. Initialize subscribes to the signal, and a signal
 * that arrives during Gameplay starts the Skip coroutine through the async manager. Skip changes
 * the state, waits a frame, records the level, moves the profile on and picks the next state from
 * the level just left and the one reached. Dispose undoes both halves: the subscription and the
 * routine that may still be waiting.
 */
#include "rules/LevelEnd/AllGoalsSkipHandler.h"

#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/AllGoalsSkipSignal.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelCompletedManager/LevelProgression.h"
#include "rules/LevelEnd/LevelScores.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::LevelEnd {

using GameManager::GameState;

AllGoalsSkipHandler::AllGoalsSkipHandler(GameManager::IGameManager& gameManager,
                                         GameManager::IGameSettingsProvider& gameSettings,
                                         LevelSettingsManager::LevelSettingsManager& levelSettings,
                                         LevelCompletedManager::LevelCompletedManager& levelCompletedManager,
                                         SaveManager::ISaveManager& saveManager,
                                         AsyncManager::AsyncManager& asyncManager, DI::SignalBus& signalBus)
    : _gameManager(gameManager),
      _gameSettings(gameSettings),
      _levelSettings(levelSettings),
      _levelCompletedManager(levelCompletedManager),
      _saveManager(saveManager),
      _asyncManager(asyncManager),
      _signalBus(signalBus) {
  // Read once at construction, and used for both the level record and the progression; it stays
  // empty when no profile is active.
  if (auto profile = _saveManager.GetActiveStorageReference()) _profileName = profile->DisplayName;
}

void AllGoalsSkipHandler::Initialize() {
  _allGoalsSkip = _signalBus.Subscribe<GoalManager::Signals::AllGoalsSkipSignal>([this] {
    // Skip leaves Gameplay in its first step, so a repeated signal after that is ignored here.
    if (_gameManager.GetCurrentState() != GameState::Gameplay) return;
    _runningCoroutine = _asyncManager.StartRoutine(Skip());
  });
}

void AllGoalsSkipHandler::Dispose() {
  _allGoalsSkip.Unsubscribe();
  _asyncManager.StopRoutine(_runningCoroutine);
}

Engine::Routine AllGoalsSkipHandler::Skip() {
  // Open windows (the pause window itself) do not hold the skip back.
  _gameManager.ChangeState(GameState::Victory);
  // Everything below runs a frame after Victory, so a Dispose in between cancels the recording
  // too.
  co_await Engine::NextFrame{};

  const int32_t level = _levelSettings.GetCurrentLevel();
  // GetFixedScore throws for any level but 0 and 1, hence the check first: level 0 records 120,
  // level 1 records 132 and level 5 records 0.
  _levelCompletedManager.LevelCompleted(level, 0, HasFixedScore(level) ? GetFixedScore(level) : 0, _profileName, 0);
  auto* storage = _saveManager.GetActiveStorage();
  if (!storage) co_return;
  const auto& settings = _gameSettings.GetGameSettings();
  const int next =
      LevelCompletedManager::LevelProgression::Apply(_levelCompletedManager, *storage, settings, level, _profileName, 0);
  // MaxLevel is the highest level itself: skipping it ends the game's story (comics 6). Entering
  // the bonus levels shows their comics (4), also when the bonus range is a single level.
  if (level == settings.MaxLevel) {
    // The comics number is stored before the state changes, so it is already set when the Comics
    // state begins. This test comes first and wins even if next equals FirstBonusLevel.
    storage->SetCurrentComics(6);
    _gameManager.ChangeState(GameState::Comics);
  } else if (next == settings.FirstBonusLevel) {
    // The level moved to is compared, not the one skipped, so these comics come on entering the
    // bonus range.
    storage->SetCurrentComics(4);
    _gameManager.ChangeState(GameState::Comics);
  } else {
    // Saved before the state changes, so the progress made by Apply is handed over before the map
    // opens.
    _saveManager.Save();
    _gameManager.ChangeState(GameState::Map);
  }
}

}  // namespace Game::Managers::LevelEnd
