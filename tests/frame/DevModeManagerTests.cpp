// Developer mode as the application scope keeps it: off at start, following every switch of the
// developer toggle from the scope's start until the scope ends.
#include <gtest/gtest.h>

#include "frame/DevModeManager/DevModeManager.h"
#include "frame/DevModeManager/DevModeManagerInstaller.h"
#include "frame/DevModeManager/Signals/DevModeChangedSignal.h"
#include "kernel/DevModeManager/IDevModeSwitches.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/di/SignalBusInstaller.h"

using Game::Helpers::DevModeManager::DevModeManager;
using Game::Helpers::DevModeManager::DevModeManagerInstaller;
using Game::Helpers::DevModeManager::Signals::DevModeChangedSignal;

TEST(DevModeManager, TheFlagFollowsEverySwitchWhileTheScopeLivesAndTheHintSwitchStaysApart) {
  DI::Container container;
  DI::SignalBusInstaller::Install(container);
  DevModeManagerInstaller().InstallBindings(container);
  auto& bus = container.Resolve<DI::SignalBus>();
  container.Initialize();
  auto& manager = container.Resolve<DevModeManager>();
  // The interface and the class must resolve to one object, or readers of the switches would see
  // another manager's state. The cast gives the address of the interface part, which may differ
  // from that of the whole object.
  EXPECT_EQ(&container.Resolve<Game::Helpers::DevModeManager::IDevModeSwitches>(),
            static_cast<Game::Helpers::DevModeManager::IDevModeSwitches*>(&manager));
  EXPECT_FALSE(manager.DevModeFlag);

  // Two equal values in a row show that the flag takes the signal's value and is not flipped by
  // each signal. The last one is true, so that the false fired after Dispose would be noticed.
  const bool switches[] = {true, true, false, true};
  for (bool flag : switches) {
    bus.Fire(DevModeChangedSignal{flag});
    EXPECT_EQ(manager.DevModeFlag, flag);
  }
  EXPECT_FALSE(manager.IsTutorsAndHintsDisabled()) << "developer mode does not switch the hints off";

  manager.Dispose();
  bus.Fire(DevModeChangedSignal{false});
  EXPECT_TRUE(manager.DevModeFlag) << "no longer listening once disposed";
}
