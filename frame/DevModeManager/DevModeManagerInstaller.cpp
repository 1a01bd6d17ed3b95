#include "frame/DevModeManager/DevModeManagerInstaller.h"

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/DevModeManager/Signals/DevModeCommandSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

#include <memory>

namespace Game::Helpers::DevModeManager {

void DevModeManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::DevModeChangedSignal>();
  bus.DeclareSignal<Signals::DevModeCommandSignal>();
  // Built at once, so that developer mode follows the switch from the first signal on.
  container.BindInterfacesAndSelfTo<DevModeManager, IDevModeSwitches>()
      .FromMethod([&bus](DI::Resolver&) { return std::make_unique<DevModeManager>(bus); })
      .AsSingle()
      .NonLazy();
}

}  // namespace Game::Helpers::DevModeManager
