#pragma once

namespace DI {

class Container;

// Binds one subsystem's services into a scope. Installers may install other installers.
class Installer {
 public:
  virtual ~Installer();
  virtual void InstallBindings(Container& container) = 0;
};

}  // namespace DI
