#include "hud/TaskMarker/TaskMarker.h"

#include "kernel/Interactable/ITaskMarkerPositionProvider.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "platform/core/GameObject.h"

namespace Game::UI {

void TaskMarker::OnSpawn(Managers::TaskManager::ITaskTarget* const& target) {
  if (!target) return;
  if (auto* marker = dynamic_cast<Entities::Interactable::Interfaces::ITaskMarkerPositionProvider*>(target))
    GetGameObject().SetPosition(marker->GetTaskMarkerPosition());
  else
    GetGameObject().SetPosition(target->GetSceneObject().Position());
}

}  // namespace Game::UI
