#pragma once
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneData.h"

namespace Game::FX {

// One pooled coin won in a level, on the global canvas.
class FXCoin final : public Engine::Component, public Helpers::ICustomPrefabPoolable<Engine::Vec3> {
 public:
  void Spawned(Engine::Vec3 position);
  void Despawned();

  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const Engine::Vec3& position) override { Spawned(position); }
  void OnDespawn() override { Despawned(); }
};

}  // namespace Game::FX
