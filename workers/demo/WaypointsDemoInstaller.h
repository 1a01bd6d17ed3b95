#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::GameManager {

// The game state and the pause flag for a demo scene that runs without the game around it: a state
// that stays in Gameplay unless told otherwise, and a pause flag that nothing sets. Where the game
// already binds them (a scope above), it binds nothing.
class WaypointsDemoInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::GameManager
