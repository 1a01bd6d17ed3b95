#pragma once
#include "kernel/Interactable/ITaskMarkerPositionProvider.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable {

// Where an order's marker stands over its object: the object's own marker anchor, or else the object.
inline Engine::Vec3 TaskMarkerPositionOf(Managers::TaskManager::ITaskTarget& target) {
  if (auto* marker = dynamic_cast<Interfaces::ITaskMarkerPositionProvider*>(&target))
    return marker->GetTaskMarkerPosition();
  return target.GetSceneObject().Position();
}

// Where the order's cancel button stands: the object's own button anchor, or else the object.
inline Engine::Vec3 CancelButtonPositionOf(Managers::TaskManager::ITaskTarget& target) {
  if (auto* marker = dynamic_cast<Interfaces::ITaskMarkerPositionProvider*>(&target))
    return marker->GetCancelButtonPosition();
  return target.GetSceneObject().Position();
}

}  // namespace Game::Entities::Interactable
