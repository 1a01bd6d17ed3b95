#pragma once
#include <string>

namespace Game::Managers::PackManager {
class PackManager;
}
namespace Game::Managers::NetworkManager {
class NetworkManager;
}
namespace Game::Managers::FreeSpaceManager {
class FreeSpaceManager;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::Buttons {

// Before the map starts a level it makes sure a pack on the device holds the level's scene; when
// none does, it asks for the level's pack and tells the player with a window why the level cannot
// start yet. Shared by the launch buttons and the level stands.
class LevelPackCheck {
 public:
  // Every collaborator must outlive the check.
  LevelPackCheck(Managers::PackManager::PackManager& packManager, Managers::NetworkManager::NetworkManager& networkManager,
                 Managers::FreeSpaceManager::FreeSpaceManager& freeSpaceManager, Windows::IWindowManager& windowManager)
      : _packManager(packManager),
        _networkManager(networkManager),
        _freeSpaceManager(freeSpaceManager),
        _windowManager(windowManager) {}

  // "level_{level}".
  static std::string SceneName(int level);
  // Whether a loaded pack holds the level's scene.
  bool IsOnDevice(int level) const;

  // True when the level can start now. Otherwise asks for the level's pack and shows why not:
  // a pack to fetch -> the pack failure below; no pack holds the level -> ComingSoonWindow; the pack
  // present but still arriving -> LoadingPackWindow. False then.
  bool EnsureOnDevice(int level);

  // A pack must be fetched: offline -> NetworkErrorWindow; short of space -> GenericErrorWindow with
  // the space-error keys; otherwise the download is under way -> LoadingPackWindow.
  void ShowPackFailure();

 private:
  Managers::PackManager::PackManager& _packManager;
  Managers::NetworkManager::NetworkManager& _networkManager;
  Managers::FreeSpaceManager::FreeSpaceManager& _freeSpaceManager;
  Windows::IWindowManager& _windowManager;
};

}  // namespace Game::UI::Buttons
