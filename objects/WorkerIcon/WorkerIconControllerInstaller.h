#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Entities::Interactable::Components {

// Runs in a worker building's object scope (after the building's own installer) or in the scope of
// an object under the building: declares the building's four worker signals on the building's bus,
// so that the building can tell its counter and icons about its workers; and binds the row of worker
// icons found under its object, when there is one.
class WorkerIconControllerInstaller final : public DI::Installer {
 public:
  explicit WorkerIconControllerInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Entities::Interactable::Components
