#pragma once
#include "effects/Common/PooledParticles.h"
#include "frame/Helpers/ICustomPrefabPoolable.h"
#include "platform/core/Math.h"

namespace Game::FX {

// The dust cloud behind a building while it is being upgraded: spawned at a world position, it plays
// its particles (with its children's) at scale 1; returned, they stop and it goes dark.
class FXDust final : public PooledParticles, public Helpers::ICustomPrefabPoolable<Engine::Vec3> {
 public:
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn(const Engine::Vec3& position) override;
  void OnDespawn() override { Stop(false); }
};

}  // namespace Game::FX
