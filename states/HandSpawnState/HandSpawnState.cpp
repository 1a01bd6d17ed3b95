/*
 * Adds a skeletal hand's animations to the enemy spawner. Each override calls the spawner first
 * and then plays the matching animation; for a drop, the enemy's appearance is tied to the end of
 * the hit. Without an animator the animations are skipped, and so is the Spawn call that hangs on
 * them.
 */
#include "states/HandSpawnState/HandSpawnState.h"

#include "kernel/Producers/ISpawnProvider.h"
#include "platform/core/GameObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"

namespace Game::Entities::Interactable::States {

void HandSpawnState::Play(const char* animation, bool loop) {
  if (auto* view = _animator) view->GetAnimationState().Play(animation, loop);
}

void HandSpawnState::OnInteractionStarted() {
  EnemySpawnState::OnInteractionStarted();
  Play(HitAnimation, true);
}

void HandSpawnState::OnInteractionCancelled() {
  EnemySpawnState::OnInteractionCancelled();
  Play(IdleAnimation, true);
}

void HandSpawnState::DropResources() {
  // The base must run first: HasSpawned and ThrownOutObject then describe this drop and not the
  // one before.
  EnemySpawnState::DropResources();
  auto* view = _animator;
  if (!view) return;
  Skeleton::AnimationState& animation = view->GetAnimationState();
  Skeleton::Entry hit = animation.Play(HitAnimation, false);
  // The enemy appears when the hit lands; the first, ignored drop hits with nothing to bring on.
  Engine::Handle<Engine::GameObject> enemy = HasSpawned() ? ThrownOutObject() : Engine::Handle<Engine::GameObject>();
  // The callback runs later, when the hand or the enemy may be gone, so it holds handles and
  // checks both. The empty handle of an ignored drop ends there as well.
  Engine::Handle<HandSpawnState> self(this);
  hit.AddCompleteOnce([self, enemy](Skeleton::Entry) {
    if (!self.IsAlive() || !enemy.IsAlive()) return;
    auto* spawned = enemy->Get<Interfaces::ISpawnProvider>();
    if (!spawned) return;
    spawned->Spawn();
    self->PlayEffect(self->FXSettings.OnBonusApplyed, spawned->GetPosition() + Engine::Vec3{0, 0, -2}, 0);
  });
  // Queued behind the hit, so the idle does not cut it short before its completion brings the
  // enemy on.
  animation.Queue(IdleAnimation, true, 0);
}

}  // namespace Game::Entities::Interactable::States
