#pragma once
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Render {
class SpriteRenderer;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
}

namespace Game::FX {

// The red marker over an object whose order was refused. It stands where the object's task marker
// goes when it is spawned, opaque, and does not follow the object.
class FXTaskMarkerFailed final : public Engine::Component,
                                 public Helpers::ICustomPrefabPoolable<Managers::TaskManager::ITaskTarget*> {
 public:
  // The markers are pooled on their own, not per template.
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(Managers::TaskManager::ITaskTarget* const& target) override;
  void OnDespawn() override {}

  // The first sprite renderer of the marker's object or its children; none when it has none.
  Render::SpriteRenderer* GetSpriteRenderer();

 private:
  Engine::Handle<Engine::Component> _spriteRenderer;
  bool _looked = false;
};

}  // namespace Game::FX
