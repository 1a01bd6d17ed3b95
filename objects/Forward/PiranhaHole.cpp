#include "objects/Forward/PiranhaHole.h"

#include <memory>

#include "kernel/Tasks/Task.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

void PiranhaHole::ApplyHammerBonus(float multiplier) {
  if (_taskManager) _taskManager->TryCancelTask(*this, true);
  // Each round finishes one stage and steps to the next; the bound guards against a stage that
  // would not let the hole move on.
  for (int guard = GetStatesCount(); guard > 0 && _isAlive && !IsLastState(); --guard) {
    if (auto* provider = Current().HammerBonusProvider) provider->ApplyHammerBonus(multiplier);
    OnInteractionFinished(static_cast<int>(multiplier));
  }
  if (_taskManager) {
    auto task = std::make_shared<Managers::TaskManager::Task>(*this, ResourceStacks{}, 0.0f, false,
                                                              Managers::TaskManager::ETaskType::Sync);
    _taskManager->SetTaskStatus(task, Managers::TaskManager::ETaskStatus::Finished);
  }
}

}  // namespace Game::Entities::Interactable
