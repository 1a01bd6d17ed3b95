#pragma once

namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager

namespace Game::Entities::Interactable {

// How a hammer blow on `target` counts as an order: a new synchronous task on it, set Finished.
// Nothing without a task manager. The target may have ended in the blow; its destruction waits for
// the frame's end, and the task keeps it by a checked handle.
void ReportHammerFinished(Managers::TaskManager::TaskManager* taskManager, Managers::TaskManager::ITaskTarget& target);

}  // namespace Game::Entities::Interactable
