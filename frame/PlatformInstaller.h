#pragma once
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/gamepad/IGamepadSource.h"

namespace Game {

// Binds what the program owns (its devices) into the application scope, before the other installers.
class PlatformInstaller final : public DI::Installer {
 public:
  explicit PlatformInstaller(::Gamepad::IGamepadSource& gamepads) : _gamepads(gamepads) {}
  void InstallBindings(DI::Container& container) override {
    container.Bind<::Gamepad::IGamepadSource>().FromInstance(_gamepads);
  }

 private:
  ::Gamepad::IGamepadSource& _gamepads;
};

}  // namespace Game
