/*
 * Runs the win of a level as one coroutine, from the goals signal to the win window. Initialize
 * subscribes and starts Win, which spreads its steps over frames and timed waits; Dispose ends
 * both the subscription and the routines. The steps depend on their order: score, time and stars
 * are recorded first, then the profile's level and chapter move on, and the window opens after
 * that. _isRunning and the game state together keep a second win from starting.
 */
#include "rules/LevelEnd/AllGoalsCompletedHandler.h"

#include <any>

#include "kernel/Async/AsyncManager.h"
#include "kernel/FXFlyingGoalManager/IFXFlyingGoalManager.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/Helpers/SaturatingCount.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/WindowManager/IRateWindow.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "rules/GoalManager/Signals/AllGoalsCompletedSignal.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "rules/LevelCompletedManager/LevelProgression.h"
#include "rules/LevelEnd/ExitBuildingLookup.h"
#include "rules/LevelEnd/LevelScores.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/RateManager/RateManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::LevelEnd {

using GameManager::GameState;

namespace {
// Where the victory effect plays, in the world.
constexpr Engine::Vec3 VictoryEffectPosition{0, 12, -1000};
}  // namespace

AllGoalsCompletedHandler::AllGoalsCompletedHandler(Engine::GameObject* exitTarget, Engine::Prefab winEffect,
                                                   Collaborators collaborators)
    : _exitTarget(exitTarget), _winEffect(std::move(winEffect)), _c(std::move(collaborators)) {
  // Taken once here and used for the record, the progression and the puzzle query alike.
  if (auto profile = _c.SaveManager.GetActiveStorageReference()) _profileName = profile->DisplayName;
}

void AllGoalsCompletedHandler::Initialize() {
  _allGoalsCompleted = _c.SignalBus.Subscribe<GoalManager::Signals::AllGoalsCompletedSignal>([this] {
    if (_isRunning || _c.GameManager.GetCurrentState() != GameState::Gameplay) return;
    // Set before the start, so a signal raised while the routine begins is already refused.
    _isRunning = true;
    _runningCoroutine = _c.AsyncManager.StartRoutine(Win());
  });
}

void AllGoalsCompletedHandler::Dispose() {
  // Goes first, so that no signal can start a new win after the stops below.
  _allGoalsCompleted.Unsubscribe();
  // Stopping a routine that has ended does nothing.
  _c.AsyncManager.StopRoutine(_runningCoroutine);
  _c.AsyncManager.StopRoutine(_victoryEffect);
  // A stopped Win no longer gets to its own reset.
  _isRunning = false;
}

// A rest time of 40 gives 120 points.
int32_t AllGoalsCompletedHandler::GetLevelScore() const { return _c.TimeManager.GetRestTime() * 3; }

// A full time of 120 and a GetPlayTime of 45 give 75.
float AllGoalsCompletedHandler::GetCompliteTime() const {
  return _c.TimeManager.GetFullTime() - static_cast<float>(_c.TimeManager.GetPlayTime());
}

Engine::Routine AllGoalsCompletedHandler::Win() {
  // 1. Victory in the first frame in which no window is open (a tutorial step, a dialogue).
  while (_c.WindowManager.HasOpenedWindows()) {
    // With no window open the loop is skipped and no frame is spent here; Initialize checked the
    // state before starting the routine.
    co_await Engine::NextFrame{};
    if (_c.GameManager.GetCurrentState() != GameState::Gameplay) {
      // The level ended otherwise meanwhile (lost on time, skipped): this win is void.
      _isRunning = false;
      co_return;
    }
  }
  // Past this point the routine does not check the state again, and Initialize refuses further
  // signals while the state is not Gameplay.
  _c.GameManager.ChangeState(GameState::Victory);
  co_await Engine::NextFrame{};

  // 2. The workers leave: to the exit object, else home to their building, else nowhere.
  for (Entities::Workers::IWorker* worker : _c.WorkerManager->GetAllWorkers()) {
    Engine::GameObject* target = _exitTarget.Get();
    if (!target) target = _c.BuildingManager->GetBuildingForWorkerType(worker->GetWorkerType());
    worker->StartExitSequence(target);
  }
  co_await Engine::Seconds{0.5f};

  // 3.
  const int32_t level = _c.LevelSettings.GetCurrentLevel();
  co_await Engine::Seconds{0.5f};

  // 4. The goal icons still flying to the HUD land first.
  while (_c.FXFlyingGoalManager->IsInProgress()) co_await Engine::NextFrame{};

  // 5. The record.
  const int32_t resourceBonus = GetResourceBonus(_c.ResourceManager.GetStack());
  const bool fixedScore = HasFixedScore(level);
  // A fixed score replaces both parts. Otherwise a rest time of 40 and a stock bonus of 25 make
  // 145.
  const int32_t score = fixedScore ? GetFixedScore(level) : Helpers::SaturatingAdd(GetLevelScore(), resourceBonus);
  // Kept in a local so that the record, the bonus levels and the window all get the same time.
  const float time = GetCompliteTime();
  const int32_t stars = _c.TimeManager.GetStars();
  auto& winWindow = _c.WindowManager.GetWindow<UI::Windows::IWinWindow>();
  _c.LevelCompletedManager.LevelCompleted(level, stars, score, _profileName, time);
  co_await Engine::EndOfFrame{};

  // 6. The profile moves on before the window opens.
  if (auto* storage = _c.SaveManager.GetActiveStorage())
    LevelCompletedManager::LevelProgression::Apply(_c.LevelCompletedManager, *storage,
                                                   _c.GameSettings.GetGameSettings(), level, _profileName, time);
  co_await Engine::Seconds{1.5f};

  // 7. The window shows the time points and the stock's points apart.
  UI::Windows::WinWindowParams params;
  params.CompliteTime = time;
  params.LevelScore = fixedScore ? GetFixedScore(level) : GetLevelScore();
  params.Resources = resourceBonus;
  // Counted from the finished level, since the stored one may have moved on already: level 4 is
  // passed as 5.
  params.CurrentLevel = level + 1;
  params.Star = static_cast<UI::Windows::EStar>(stars);
  params.Puzzle = _c.PuzzleManager->IsLevelGetPuzzlePart(_profileName, level);
  _c.WindowManager.Show<UI::Windows::IWinWindow>({std::any(params)});

  // 8.
  if (!_c.RateManager.IsRated() && _c.RateManager.IsRateLevel(level)) _c.WindowManager.Show<UI::Windows::IRateWindow>();

  // 9.
  _victoryEffect = _c.AsyncManager.StartRoutine(VictoryEffect());
  winWindow.AllowMovingForward(true);
  _isRunning = false;
}

Engine::Routine AllGoalsCompletedHandler::VictoryEffect() {
  co_await Engine::Seconds{0.25f};
  _c.FXPlayer->Play(_winEffect, FX::VectorPositionProvider(VictoryEffectPosition), -1, VictoryEffectScale);
}

}  // namespace Game::Managers::LevelEnd
