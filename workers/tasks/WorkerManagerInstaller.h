#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::WorkerManager {

// The level's worker registry: declares WorkerBusySignal, WorkerFreeSignal and WorkerCreatedSignal
// and binds WorkerManager (also as IWorkerManager), made when the scene's scope is built.
class WorkerManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::WorkerManager
