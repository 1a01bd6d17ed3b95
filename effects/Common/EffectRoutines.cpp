/*
 * Tracks running routines by key so that they can be stopped together, and tells whether a level
 * shows a resource type.
 */
#include "effects/Common/EffectRoutines.h"

#include <algorithm>

#include "kernel/Async/AsyncManager.h"
#include "kernel/LevelSettingsManager/LevelSettings.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"

namespace Game::FX {

void EffectRoutines::Start(const std::function<Engine::Routine(int key)>& make) {
  if (_stopped) return;
  const int key = ++_nextKey;
  // The key is listed before the routine starts, since the first step may already call
  // Finished(key); a key missing afterwards means that it has ended.
  _running[key] = {};
  const Engine::RoutineHandle handle = _asyncManager.StartRoutine(make(key));
  // A routine that ended in its first step has already left the list.
  if (auto it = _running.find(key); it != _running.end()) {
    if (handle) it->second = handle;
    else _running.erase(it);
  }
}

void EffectRoutines::StopAll() {
  _stopped = true;
  // Moved out first, so that a Finished call made while a routine is being stopped cannot upset
  // the loop.
  auto running = std::move(_running);
  _running.clear();
  for (const auto& [key, handle] : running) _asyncManager.StopRoutine(handle);
}

bool IsResourceVisible(const Managers::LevelSettingsManager::LevelSettingsManager* levels,
                       Entities::Enums::EResourceType type) {
  if (!levels || !levels->IsInitialized()) return false;
  const auto& visible = levels->GetLevelSettings().VisibleResourceTypes;
  return std::find(visible.begin(), visible.end(), type) != visible.end();
}

}  // namespace Game::FX
