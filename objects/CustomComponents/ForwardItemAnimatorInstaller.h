/*
 * Declares an installer that keeps a reference to the install context it is constructed with, so
 * that context has to outlive the installer.
 */
#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Entities::Interactable::Components {

// Binds the object's ForwardItemAnimator in its scope.
class ForwardItemAnimatorInstaller final : public DI::Installer {
 public:
  explicit ForwardItemAnimatorInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Entities::Interactable::Components
