/*
 * Binds one AlignManager for the container, built on the context's engine and bound as
 * DI::IDisposable too.
 */
#include "workers/AlignManager/AlignManagerInstaller.h"

#include <memory>

#include "platform/context/InstallerRegistry.h"
#include "platform/di/Container.h"
#include "workers/AlignManager/AlignManager.h"

namespace Game::Managers::AlignManager {

void AlignManagerInstaller::InstallBindings(DI::Container& container) {
  // The factory captures this engine reference, not the installer, so it needs only the engine
  // when it runs.
  Engine::Engine& engine = _context.Engine;
  container.BindInterfacesAndSelfTo<AlignManager, DI::IDisposable>()
      .FromMethod([&engine](DI::Resolver&) { return std::make_unique<AlignManager>(engine); })
      .AsSingle();
}

}  // namespace Game::Managers::AlignManager
