#pragma once
#include "platform/di/Installer.h"

namespace DI {

class Container;

// Gives a scope its own signal bus, whose parent is the bus its parent scope resolves (if any).
// Installing twice into one scope keeps the first bus.
class SignalBusInstaller final : public Installer {
 public:
  static void Install(Container& container);
  void InstallBindings(Container& container) override;
};

}  // namespace DI
