#pragma once
#include "states/EnemySpawnState/EnemySpawnState.h"

namespace Game::Entities::Interactable::States {

// The enemy spawner as a skeletal hand: each spawn plays "hit" once and then "idle" again, and the
// enemy it brought on appears (Spawn) when the hit lands; working on it plays "hit" looping, a
// cancelled work "idle".
class HandSpawnState : public EnemySpawnState {
 public:
  using EnemySpawnState::EnemySpawnState;

  static constexpr const char* HitAnimation = "hit";
  static constexpr const char* IdleAnimation = "idle";

  void OnInteractionStarted() override;
  void OnInteractionCancelled() override;
  void Jump() override {}

 protected:
  const char* StateTypeName() const override { return "HandSpawnState"; }
  void DropResources() override;

 private:
  void Play(const char* animation, bool loop);
};

}  // namespace Game::Entities::Interactable::States
