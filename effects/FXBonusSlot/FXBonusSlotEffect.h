#pragma once
#include "effects/Common/PooledParticles.h"
#include "frame/Helpers/ICustomPrefabPoolable.h"

namespace Game::FX {

// The particles in front of a bonus slot whose bonus runs; a returned effect drops its particles.
class FXBonusSlotEffect final : public PooledParticles, public Helpers::ICustomPrefabPoolable<> {
 public:
  Engine::Prefab GetPrefab() const override { return {}; }
  void OnSpawn() override { Play(); }
  void OnDespawn() override { Stop(true); }
};

}  // namespace Game::FX
