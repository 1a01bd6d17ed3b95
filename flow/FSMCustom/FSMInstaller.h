#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::FSMCustom {

// In the scope of the object that carries a tutorial machine: binds the object's FSMMap under its
// own type and its interfaces, so that the scope initialises it.
class FSMInstaller final : public DI::Installer {
 public:
  explicit FSMInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::FSMCustom
