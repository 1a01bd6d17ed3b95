#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Entities::Interactable::Components {

// Runs in the scope of the building's icon object: binds its four pictures (the children named
// "PossibleUpdate", "UnpossibleUpdate", "PossibleBuild" and "UnpossibleBuild", each by its name, for
// the icon alone) and the BuildingStateIcon under it. Missing a picture, the icon is not built: the
// error names the object and the picture, and the level goes on.
class BuildingStateIconInstaller final : public DI::Installer {
 public:
  explicit BuildingStateIconInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Entities::Interactable::Components
