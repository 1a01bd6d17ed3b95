#pragma once
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::DeadlockManager {

// The level's dead-end watch: declares DeadlockSignal and binds DeadlockManager, made at once; with
// "EnableDeadlockHandler" also the handler that tops the stock up past a dead end.
class DeadlockManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    bool EnableDeadlockHandler = false;
  };
  DeadlockManagerInstaller(Settings settings, Context::InstallContext& context) : _settings(settings), _context(context) {}
  // Authored field "EnableDeadlockHandler" (true or false; false when absent).
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::DeadlockManager
