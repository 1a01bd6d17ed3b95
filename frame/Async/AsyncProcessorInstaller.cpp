/*
 * Creates the manager during installation, not at the first resolve, and binds that finished
 * instance, so resolving it from the container yields this same component.
 */
#include "frame/Async/AsyncProcessorInstaller.h"

#include "kernel/Async/AsyncManager.h"
#include "platform/context/ContextSystem.h"
#include "platform/di/Container.h"

namespace Game::Managers::AsyncManager {

void AsyncProcessorInstaller::InstallBindings(DI::Container& container) {
  auto& manager = _context.Contexts.NewComponentOnNewObject<AsyncManager>(_context, "AsyncManager");
  container.Bind<AsyncManager>().FromInstance(manager);
}

}  // namespace Game::Managers::AsyncManager
