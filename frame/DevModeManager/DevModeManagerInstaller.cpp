#include "frame/DevModeManager/DevModeManagerInstaller.h"

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "frame/DevModeManager/Signals/DevModeCommandSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Helpers::DevModeManager {

void DevModeManagerInstaller::InstallBindings(DI::Container& container) {
  auto& bus = container.Resolve<DI::SignalBus>();
  bus.DeclareSignal<Signals::DevModeChangedSignal>();
  bus.DeclareSignal<Signals::DevModeCommandSignal>();
  container.BindInterfacesAndSelfTo<DevModeManager, IDevModeSwitches>().AsSingle();
}

}  // namespace Game::Helpers::DevModeManager
