#include "objects/Select/SelectSource.h"

#include "kernel/Interactable/IPathController.h"
#include "kernel/Interactable/ISelectStateProvider.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable::Interfaces {

ISelectStateProvider* FindSelectSource(const IPathController& object) {
  for (Managers::PathService::WayPoint* point : object.GetWayPoints()) {
    if (!point) continue;
    // A flower bed that does not block its waypoint is connected to it to be heard of only.
    const Managers::PathService::WayPoint::ObjectList* lists[] = {&point->GetSceneObjects(), &point->ConnectedNotifySceneObjects};
    for (const auto* list : lists)
      for (const auto& connected : *list)
        if (Engine::GameObject* other = connected.Get())
          if (auto* source = other->Get<ISelectStateProvider>()) return source;
  }
  return nullptr;
}

}  // namespace Game::Entities::Interactable::Interfaces
