/*
 * Creates the guard while bindings are being installed, not on first request, then binds that
 * existing instance, so the container builds none itself.
 */
#include "services/ResourceGuard/ResourceGuardInstaller.h"

#include "platform/context/ContextSystem.h"
#include "platform/di/Container.h"
#include "services/ResourceGuard/ResourceGuard.h"

namespace Game::Managers::ResourceGuard {

void ResourceGuardInstaller::InstallBindings(DI::Container& container) {
  auto& guard = _context.Contexts.NewComponentOnNewObject<ResourceGuard>(_context, "ResourceGuard");
  container.Bind<ResourceGuard>().FromInstance(guard);
}

}  // namespace Game::Managers::ResourceGuard
