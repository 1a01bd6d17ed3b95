#include "flow/GameManager/States/MapState.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/SceneSystem.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::Managers::GameManager::States {

std::string MapState::SceneName(const SaveManager::ISaveStorage& storage) const {
  std::string map = fmt::format("map_{0}", storage.GetCurrentChapter());
  if (_scenesOnDevice.Contains(map)) return map;
  _log.WarningF("MapState: the scene '{0}' is not on the device; the menu is shown instead", map);
  return "menu";
}

}  // namespace Game::Managers::GameManager::States
