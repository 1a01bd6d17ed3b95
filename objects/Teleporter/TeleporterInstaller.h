#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Entities::Teleporter {

// The teleporter's own scope: the pad states under it, the teleporter itself, and the material
// animator over its renderers. A teleporter without its entity, or on fewer than two pads, is not
// built: the error names it and the level goes on.
class TeleporterInstaller final : public DI::Installer {
 public:
  TeleporterInstaller(Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _context(context), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::Entities::Teleporter
