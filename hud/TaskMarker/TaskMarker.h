#pragma once
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Component.h"

namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::UI {

// The marker over an object whose order waits for its worker. It stands where the object says its
// task marker goes when the marker is spawned, and does not follow it.
class TaskMarker final : public Engine::Component,
                         public Helpers::ICustomPrefabPoolable<Managers::TaskManager::ITaskTarget*> {
 public:
  // The markers are pooled on their own, not per template.
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(Managers::TaskManager::ITaskTarget* const& target) override;
  void OnDespawn() override {}
};

}  // namespace Game::UI
