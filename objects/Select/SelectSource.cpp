#include "objects/Select/SelectSource.h"

#include "kernel/Interactable/IPathController.h"
#include "kernel/Interactable/ISelectStateProvider.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/GameObject.h"

namespace Game::Entities::Interactable::Interfaces {

ISelectStateProvider* FindSelectSource(const IPathController& object) {
  for (Managers::PathService::WayPoint* point : object.GetWayPoints()) {
    if (!point) continue;
    for (const auto& attached : point->GetSceneObjects())
      if (Engine::GameObject* other = attached.Get())
        if (auto* source = other->Get<ISelectStateProvider>()) return source;
  }
  return nullptr;
}

}  // namespace Game::Entities::Interactable::Interfaces
