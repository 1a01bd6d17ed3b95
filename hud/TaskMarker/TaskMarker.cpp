/*
 * Places a marker at its target's marker position on each spawn; without a target, it keeps the
 * position it had.
 */
#include "hud/TaskMarker/TaskMarker.h"

#include "kernel/Interactable/TaskMarkerPosition.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "platform/core/GameObject.h"

namespace Game::UI {

void TaskMarker::OnSpawn(Managers::TaskManager::ITaskTarget* const& target) {
  if (!target) return;
  GetGameObject().SetPosition(Entities::Interactable::TaskMarkerPositionOf(*target));
}

}  // namespace Game::UI
