#pragma once
#include "kernel/Producers/ISpawnProvider.h"
#include "states/BaseState/BaseState.h"

namespace Game::Entities::Interactable::States {

// The stage of an object that a spawner places on a waypoint hidden: it stays invisible and without
// outline until the spawner's hit calls Spawn.
class RespawnedState : public BaseState, public Interfaces::ISpawnProvider {
 public:
  // The base entry, then the stage's picture is switched off.
  void Enter() override;
  bool IsShowingOutline() const override { return BaseState::IsShowingOutline() && !_isHiddenOutline; }

  // ISpawnProvider
  void Spawn() override;
  bool IsAlive() const override { return true; }
  Engine::Vec3 GetPosition() const override { return BaseState::GetPosition(); }

 private:
  bool _isHiddenOutline = true;
};

}  // namespace Game::Entities::Interactable::States
