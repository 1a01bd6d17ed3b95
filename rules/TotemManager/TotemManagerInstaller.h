#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::TotemManager {

// The level scene's totems: declares TotemEffectStartedSignal and the workers'
// SpeedInteractUpdatedSignal and binds TotemManager, made when the scene's scope is built.
class TotemManagerInstaller final : public DI::Installer {
 public:
  explicit TotemManagerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::TotemManager
