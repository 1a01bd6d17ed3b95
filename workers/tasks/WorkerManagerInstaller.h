#pragma once
#include "platform/di/Installer.h"
#include "workers/tasks/WorkerFactory.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::WorkerManager {

// The level's worker registry: declares WorkerBusySignal, WorkerFreeSignal and WorkerCreatedSignal,
// binds WorkerManager (also as IWorkerManager and IWorkerRegistry), made when the scene's scope is
// built, and the factory that makes workers from "WorkerTemplates" (templates whose root carries a
// WorkerFacade, one per worker type the level uses).
class WorkerManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    ::Game::Managers::WorkerManager::WorkerTemplates WorkerTemplates;
  };

  WorkerManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // A template without a WorkerFacade on its root is an error naming it.
  static Settings ReadSettings(const Engine::FieldReader& fields, Context::InstallContext& context);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::WorkerManager
