#pragma once
#include "platform/di/Installer.h"

namespace Game::Managers::TaskManager {

// The level scene's task signals: TaskCreatedSignal, TaskStatusChangedSignal and TaskRemovedSignal,
// which the level rules and the analytics hear. The task manager itself comes with the workers.
class TaskManagerInstaller final : public DI::Installer {
 public:
  void InstallBindings(DI::Container& container) override;
};

}  // namespace Game::Managers::TaskManager
