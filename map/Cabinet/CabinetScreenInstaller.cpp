/*
 * Binds the engine's object builder for CabinetController alone, so that its optional lookup finds
 * one and the purchase effect can be made.
 */
#include "map/Cabinet/CabinetScreenInstaller.h"

#include "map/Cabinet/CabinetController.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/di/Container.h"

namespace Game::UI::Cabinet {

void CabinetScreenInstaller::InstallBindings(DI::Container& container) {
  container.Bind<Engine::ObjectBuilder>().FromInstance(_context.Engine.Builder()).WhenInjectedInto<CabinetController>();
}

}  // namespace Game::UI::Cabinet
