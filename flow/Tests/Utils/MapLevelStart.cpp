/*
 * Starts a chosen level by way of its chapter's map: it stores the level and chapter in the active
 * profile, brings the map up and then presses the level's stand. BeforeFrame does this in stages
 * over several calls, so frames must run between them for the map to load. The step records the
 * outcome, and Failure puts it into words. StartLevelThroughMap supplies the loop, running the
 * caller's step between the calls.
 */
#include "flow/Tests/Utils/MapLevelStart.h"

#include <fmt/format.h>

#include <algorithm>

#include "frame/SceneManager/SceneManager.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "map/LevelButton/MapProgress.h"
#include "map/LevelButton/UILevelButton.h"
#include "map/LevelButton/UiBonusLevelButton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "services/PackManager/PackManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Tests::Utils {

using Managers::GameManager::GameState;

// The ranges are tested in order. With ChapterLength 10, FirstBonusLevel 50 and LastBonusLevel 54,
// level 23 gives 23 / 10 = 2 (capped at LateChapter), level 52 gives 52 - 50 = 2, and level 60
// gives LateChapter. The first test also keeps a zero length out of the division.
int32_t MapLevelStart::ChapterOf(int32_t level, const Managers::GameManager::GameSettings& s) {
  if (s.ChapterLength <= 0 || level < 0) return 0;
  if (level < s.FirstBonusLevel) return std::min(level / s.ChapterLength, ::Game::UI::LevelButton::LateChapter);
  if (level <= s.LastBonusLevel) return level - s.FirstBonusLevel;
  return ::Game::UI::LevelButton::LateChapter;
}

std::vector<int32_t> MapLevelStart::LevelsOnDevice(const Managers::PackManager::PackManager& packs,
                                                   const Managers::GameManager::GameSettings& settings) {
  std::vector<int32_t> levels;
  // The numbers come out ascending but may have gaps, so an index is not a level: packs with only
  // level_0 and level_2 give {0, 2}.
  for (int32_t level = 0; level < settings.MaxLevel; ++level)
    if (packs.ContainsScene(fmt::format("level_{0}", level))) levels.push_back(level);
  return levels;
}

MapLevelStart::MapLevelStart(Engine::Engine& engine, DI::Container& app, int32_t level)
    : _engine(engine), _app(app), _level(level) {
  _chapter = ChapterOf(level, _app.Resolve<Managers::GameManager::IGameSettingsProvider>().GetGameSettings());
}

bool MapLevelStart::IsMapUp() const {
  // The scene is checked by name as well, since the Map state with a ready scene manager may be
  // showing another chapter's map.
  return _app.Resolve<Managers::GameManager::IGameManager>().GetCurrentState() == GameState::Map &&
         _app.Resolve<Managers::SceneManager::SceneManager>().IsReady() &&
         _engine.Scenes().IsLoaded(fmt::format("map_{0}", _chapter));
}

void MapLevelStart::BeforeFrame() {
  if (Done()) return;
  auto* storage = _app.Resolve<Managers::SaveManager::ISaveManager>().GetActiveStorage();
  if (!storage) {
    _step = Step::NoProfile;
    return;
  }
  auto& manager = _app.Resolve<Managers::GameManager::IGameManager>();
  if (!_entered) {
    const int32_t maxLevel = _app.Resolve<Managers::GameManager::IGameSettingsProvider>().GetGameSettings().MaxLevel;
    // Checked before anything is stored, so a level outside the game leaves the profile's level
    // and chapter as they were. With MaxLevel 100, levels 0 to 99 pass.
    if (_level < 0 || _level >= maxLevel) {
      _step = Step::OutsideGame;
      return;
    }
    // From here on, later calls only wait for the map; the profile writes and the state request
    // below are not repeated.
    _entered = true;
    // Read before SetCurrentChapter overwrites the value; afterwards the two would no longer
    // differ.
    const bool otherMap = storage->GetCurrentChapter() != _chapter;
    storage->SetCurrentLevel(_level);
    storage->SetCurrentChapter(_chapter);
    // When this chapter's map is already up, neither branch runs and the next call launches the
    // level.
    if (manager.GetCurrentState() != GameState::Map)
      manager.ChangeState(GameState::Map);
    else if (otherMap || !IsMapUp())
      manager.RestartCurrentState();
    return;
  }
  if (IsMapUp()) Launch();
}

void MapLevelStart::Launch() {
  // The stand is selected first, as a first tap on it selects it; the tap on the selected stand
  // then launches it.
  auto& world = _engine.GetWorld();
  ::Game::UI::LevelButton::IMapButton* stand = nullptr;
  // Neither loop stops at a match, so the last one wins, and a bonus stand takes precedence over a
  // plain one of the same level.
  for (auto* button : world.FindAll<::Game::UI::LevelButton::UILevelButton>())
    if (button->Level == _level) stand = button;
  for (auto* button : world.FindAll<::Game::UI::BonusLevelButton::UiBonusLevelButton>())
    if (button->Level == _level) stand = button;
  if (!stand) {
    _step = Step::NoStand;
    return;
  }
  if (auto* storage = _app.Resolve<Managers::SaveManager::ISaveManager>().GetActiveStorage())
    storage->SetCurrentLevel(_level);
  _app.Resolve<DI::SignalBus>().Fire(Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{_level});
  // Recorded before the click, so the step already reads Launched in whatever the click runs.
  _step = Step::Launched;
  stand->OnButtonClick();
}

std::string MapLevelStart::Failure() const {
  switch (_step) {
    // Still the step when the frames run out before the map is ready.
    case Step::EnteringMap: return fmt::format("the map of chapter {0} did not come up", _chapter);
    case Step::NoProfile: return "there is no active profile to play it for";
    case Step::NoStand: return fmt::format("the map of chapter {0} has no stand of level {1}", _chapter, _level);
    case Step::OutsideGame: return fmt::format("level {0} is outside the game", _level);
    case Step::Launched: return {};
  }
  return {};
}

bool StartLevelThroughMap(Engine::Engine& engine, DI::Container& app, int32_t level, int maxFrames,
                          const std::function<void()>& step) {
  MapLevelStart start(engine, app, level);
  for (int frame = 0; frame < maxFrames && !start.Done(); ++frame) {
    start.BeforeFrame();
    // The caller's step is skipped once the start is done, so after a launch the caller must go on
    // running frames itself.
    if (!start.Done()) step();
  }
  return start.GetStep() == MapLevelStart::Step::Launched;
}

}  // namespace Game::Tests::Utils
