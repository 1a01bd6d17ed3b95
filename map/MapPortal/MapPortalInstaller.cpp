/*
 * Binds components that already sit on the installer's object, so the container hands out the
 * scene's own instances and makes none itself. Both installers find their component through one
 * helper, which stops the install with an error if it is absent.
 */
#include "map/MapPortal/MapPortalInstaller.h"

#include <string>

#include "map/MapPortal/MapPortal.h"
#include "map/MapPortal/MapPortalParticle.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneDataError.h"
#include "platform/di/Container.h"

namespace Game::UI::MapPortal {

namespace {
// Returns a reference that is never null: a missing owner or component throws. The message carries
// the installer's name, the object's path and the wanted type, to lead back to the scene data at
// fault.
template <typename T>
T& OwnComponent(Context::InstallContext& context, const char* installer, const char* type) {
  T* found = context.Owner ? context.Owner->Get<T>() : nullptr;
  if (!found)
    throw Engine::SceneDataError(std::string(installer) + ": " + (context.Owner ? context.Owner->Path() : "no object") +
                                 " has no " + type);
  return *found;
}
}  // namespace

void MapPortalInstaller::InstallBindings(DI::Container& container) {
  auto& portal = OwnComponent<MapPortal>(_context, "MapPortalInstaller", "MapPortal");
  // Binding the portal as IInitializable too is what lets its scope call Initialize.
  container.BindInterfacesAndSelfTo<MapPortal, DI::IInitializable>().FromInstance(portal).AsSingle();
}

void FxPortalInstaller::InstallBindings(DI::Container& container) {
  auto& ring = OwnComponent<MapPortalParticle>(_context, "FxPortalInstaller", "MapPortalParticle");
  container.Bind<MapPortalParticle>().FromInstance(ring).AsSingle();
}

}  // namespace Game::UI::MapPortal
