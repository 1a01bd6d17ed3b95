#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::SocialPlatform {

// Declares the achievement and score signals of the application scope. The games-services adapter
// that would forward them to a platform client is not bound: nothing leaves the game.
class SocialPlatformInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::SocialPlatform
