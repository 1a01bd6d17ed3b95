#pragma once
#include "platform/di/Installer.h"

namespace Game::Helpers::DevModeManager {

// Declares the developer-mode signals of the application scope, which the level rules hear, and
// binds the DevModeManager's switches (also as IDevModeSwitches), built eagerly. The developer
// toggles and buttons that fire them come with the menu and map.
class DevModeManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Helpers::DevModeManager
