#include "objects/Droppable/DroppableResource.h"

#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable {

void DroppableResource::Initialize() {
  // The scope's own initialisation comes before the landing; only the landing initialises.
  if (_isPlaced) ForwardStateController::Initialize();
}

void DroppableResource::LastFindWayPoint() {
  if (_isPlaced) return;
  _isPlaced = true;
  StateController::FindWayPoint();
  Initialize();
  AttachToPath();
}

Engine::Vec3 DroppableResource::GetPosition() const {
  if (auto* spawn = CurrentAs<Interfaces::ISpawnProvider>()) return spawn->GetPosition();
  return Component::GetGameObject().Position();
}

}  // namespace Game::Entities::Interactable
