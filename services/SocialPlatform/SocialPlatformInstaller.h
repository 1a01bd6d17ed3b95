#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::SocialPlatform {

// Declares the achievement and score signals of the application scope and binds the games-services
// manager that forwards them, made now and signed in at initialisation. The platform client is the
// one the scope binds, else the offline one, which signs in to nothing: then nothing leaves the game.
class SocialPlatformInstaller final : public DI::Installer {
 public:
  explicit SocialPlatformInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::SocialPlatform
