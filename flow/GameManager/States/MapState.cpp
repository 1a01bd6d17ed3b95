/*
 * Picks the map scene for the stored chapter, searching outwards for a neighbour when the device
 * lacks it.
 */
#include "flow/GameManager/States/MapState.h"

#include <fmt/format.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

std::string MapState::SceneName(const SaveManager::ISaveStorage& storage) const {
  const int32_t chapter = storage.GetCurrentChapter();
  std::string map = fmt::format("map_{0}", chapter);
  if (_scenesOnDevice.Contains(map)) return map;
  // A stored chapter the game does not have opens the map nearest to it.
  for (int32_t distance = 1; distance <= MaxChapterDistance; ++distance) {
    // The lower chapter is tried first and so wins a tie: for chapter 10 the order is 9, 11, 8,
    // 12.
    for (int32_t near : {chapter - distance, chapter + distance}) {
      std::string nearest = fmt::format("map_{0}", near);
      // Negative chapters are skipped: from a stored -5 the first candidate that can match is 0,
      // at distance 5.
      if (near < 0 || !_scenesOnDevice.Contains(nearest)) continue;
      _log.WarningF("MapState: the stored chapter {0} has no map; {1} is shown instead", chapter, nearest);
      return nearest;
    }
  }
  // The name returned here is one the device does not have; the caller still gets a non-empty
  // name.
  _log.WarningF("MapState: the stored chapter {0} has no map, nor has any chapter near it", chapter);
  return map;
}

}  // namespace Game::Managers::GameManager::States
