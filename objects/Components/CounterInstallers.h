#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Entities::Interactable::Components {

// Each runs in the scope of an object under its building (or the building's own) and binds its
// counter with the parts found under the installer's object. A counter authored outside its limits
// is not built: the error names the object, and the level goes on without the counter.

// The store's stones: the active sprite renderers under the object not named "background".
class StorageCounterInstaller final : public DI::Installer {
 public:
  explicit StorageCounterInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

// The trader's number (the first text and canvas under the object) and its two signs.
class TradeCounterInstaller final : public DI::Installer {
 public:
  explicit TradeCounterInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

// The figures of the workers inside: at least one per slot of the building.
class WorkerCounterInstaller final : public DI::Installer {
 public:
  explicit WorkerCounterInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::Entities::Interactable::Components
