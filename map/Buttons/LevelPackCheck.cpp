/*
 * Decides whether a level can start from what the pack manager holds, and otherwise turns the
 * reason into a window. EnsureOnDevice looks for the scene, requests its pack and acts on the
 * answer, leaving the case of a pack to fetch to ShowPackFailure. No result is kept between calls,
 * so each attempt asks afresh.
 */
#include "map/Buttons/LevelPackCheck.h"

#include <fmt/format.h>

#include <any>
#include <vector>

#include "kernel/WindowManager/IWindowManager.h"
#include "services/FreeSpaceManager/FreeSpaceManager.h"
#include "services/NetworkManager/NetworkManager.h"
#include "services/PackManager/PackManager.h"
#include "windows/ComingSoonWindow/ComingSoonWindow.h"
#include "windows/GenericErrorWindow/GenericErrorWindow.h"
#include "windows/LoadingPackWindow/LoadingPackWindow.h"
#include "windows/NetworkErrorWindow/NetworkErrorWindow.h"

namespace Game::UI::Buttons {

namespace {
constexpr const char* SpaceErrorOkKey = "ui.window.spaceerror.ok";
constexpr const char* SpaceErrorHeaderKey = "ui.window.spaceerror.header";
}  // namespace

// Level 12 gives "level_12"; the play button uses the same name for its own lookup.
std::string LevelPackCheck::SceneName(int level) { return fmt::format("level_{0}", level); }

bool LevelPackCheck::IsOnDevice(int level) const { return _packManager.ContainsScene(SceneName(level)); }

bool LevelPackCheck::EnsureOnDevice(int level) {
  if (IsOnDevice(level)) return true;
  switch (_packManager.TryLoadLevelPack(level)) {
    case Managers::PackManager::ECheckingPackState::Load:
      ShowPackFailure();
      return false;
    case Managers::PackManager::ECheckingPackState::None:
      _windowManager.Show<Windows::ComingSoonWindow::ComingSoonWindow>();
      return false;
    case Managers::PackManager::ECheckingPackState::Complete:
      // Looked up again because the request above may have changed what is loaded.
      if (IsOnDevice(level)) return true;
      if (_packManager.IsLoadingLevelPack()) _windowManager.Show<Windows::LoadingPackWindow::LoadingPackWindow>();
      return false;
  }
  // Reached only by a state outside the three cases.
  return false;
}

// The network is tested first, so a player who is offline and also short of space sees only the
// network window.
void LevelPackCheck::ShowPackFailure() {
  if (!_networkManager.IsNetworkAviability()) {
    _windowManager.Show<Windows::NetworkErrorWindow::NetworkErrorWindow>();
  } else if (!_freeSpaceManager.IsAviabilityFreeSpace()) {
    _windowManager.Show<Windows::GenericErrorWindow::GenericErrorWindow>(
        {std::any(std::string(SpaceErrorOkKey)), std::any(std::string(SpaceErrorHeaderKey))});
  } else {
    _windowManager.Show<Windows::LoadingPackWindow::LoadingPackWindow>();
  }
}

}  // namespace Game::UI::Buttons
