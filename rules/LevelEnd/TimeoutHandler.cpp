/*
 * Ends a level whose time has run out. The timeout signal leads to OnTimeout, which changes the
 * state, then gathers the level, the collected resources, the clock and the puzzle answer into one
 * parameter object for the fail window. It only reads from the managers it asks and writes nothing
 * to the profile.
 */
#include "rules/LevelEnd/TimeoutHandler.h"

#include <any>
#include <string>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Helpers/SaturatingCount.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "kernel/WindowManager/IFailWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"
#include "rules/TimeManager/TimeManager.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::Managers::LevelEnd {

using GameManager::GameState;

TimeoutHandler::TimeoutHandler(GameManager::IGameManager& gameManager, UI::Windows::IWindowManager& windowManager,
                               TimeManager::TimeManager& timeManager, SaveManager::ISaveManager& saveManager,
                               ResourceManager::ResourceManager& resourceManager,
                               DI::Lazy<PuzzleManager::IPuzzleManager> puzzleManager,
                               LevelSettingsManager::LevelSettingsManager& levelSettings, DI::SignalBus& signalBus)
    : _gameManager(gameManager),
      _windowManager(windowManager),
      _timeManager(timeManager),
      _saveManager(saveManager),
      _resourceManager(resourceManager),
      _puzzleManager(std::move(puzzleManager)),
      _levelSettings(levelSettings),
      _signalBus(signalBus) {}

void TimeoutHandler::Initialize() {
  _timeout = _signalBus.Subscribe<TimeManager::Signals::TimeoutSignal>([this] { OnTimeout(); });
}

// Unlike GetResourceBonus, this leaves out no type and doubles nothing: stacks of 5, 7 and 30 give
// 42. The sum stops at the integer limit, and an empty list gives 0.
int32_t TimeoutHandler::GetResource(const std::vector<Entities::ResourceStack>& collected) {
  int32_t sum = 0;
  for (const auto& stack : collected) sum = Helpers::SaturatingAdd(sum, stack.ResourceCount);
  return sum;
}

void TimeoutHandler::OnTimeout() {
  // A timeout that arrives after the level was won, skipped or lost must not open the fail window
  // over that outcome.
  if (_gameManager.GetCurrentState() != GameState::Gameplay) return;
  _gameManager.ChangeState(GameState::GameOver);
  const int32_t level = _levelSettings.GetCurrentLevel();
  const int32_t collected = GetResource(_resourceManager.GetCollected());
  const int32_t restTime = _timeManager.GetRestTime();
  auto profile = _saveManager.GetActiveStorageReference();
  // Without an active profile the puzzle question below is asked with an empty name.
  const std::string profileName = profile ? profile->DisplayName : std::string();
  UI::Windows::FailWindowParams params;
  // Time played is the full time less what is left: 180 with 0 left gives 180.
  params.CompliteTime = _timeManager.GetFullTime() - static_cast<float>(restTime);
  // The score adds one point per unit of time left: 42 collected with 0 left stays 42.
  params.LevelScore = Helpers::SaturatingAdd(collected, restTime);
  params.Resources = collected;
  // Levels count from 0 inside the game, so level 0 is passed to the window as 1. The puzzle
  // lookup below keeps the number that counts from 0.
  params.CurrentLevel = level + 1;
  params.Puzzle = _puzzleManager->IsLevelGetPuzzlePart(profileName, level);
  // The parameters travel as std::any, so the window must take them out as exactly
  // FailWindowParams.
  _windowManager.Show<UI::Windows::IFailWindow>({std::any(params)});
}

}  // namespace Game::Managers::LevelEnd
