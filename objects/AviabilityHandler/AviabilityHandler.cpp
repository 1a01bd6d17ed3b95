#include "objects/AviabilityHandler/AviabilityHandler.h"

#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

bool AviabilityHandler::IsAvailable() const {
  return IsResourcesAvailable() && IsPathAvailable() && IsFrozenAvailable() && IsLightAvailable();
}

bool AviabilityHandler::IsPathAvailable() const {
  return !_taskManager || _taskManager->CheckWorkerPathAvailable(_target);
}

bool AviabilityHandler::IsResourcesAvailable() const {
  return !_taskManager || _taskManager->CheckRequireResources(_target);
}

bool AviabilityHandler::IsGamepadTargetPathAvailable() const {
  return !_taskManager || _taskManager->CheckWorkerPathAvailableForHero(_target);
}

}  // namespace Game::Entities::Interactable
