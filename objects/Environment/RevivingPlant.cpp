/*
 * Swaps a plant through its stages when a wave started elsewhere reaches it. Construction gathers
 * the stage objects into _states and shows the first; EffectStart then starts a routine that waits
 * out the wave's travel, switches to the second stage and rewinds its animation. That animation's
 * completion callback calls OnRevived, which frees the second stage's children and shows the
 * third. Handles may go null between these steps, so each step checks them again.
 */
#include "objects/Environment/RevivingPlant.h"

#include <cmath>

#include "objects/CustomComponents/AutoDestroyParticle.h"
#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletalView.h"

namespace Game::Entities::Environment {

namespace {
// An inactive child is skipped with its whole subtree, while a particle object is left out but
// still searched. Parents come before their children, so a plain object nested in the first stage
// would take index 1.
void CollectStages(const Engine::GameObject& object, std::vector<Engine::Handle<Engine::GameObject>>& out) {
  for (auto* child : object.Children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (!child->Get<Particles::ParticleSystem>()) out.emplace_back(child);
    CollectStages(*child, out);
  }
}
}  // namespace

int RevivingPlant::CountStages(const Engine::GameObject& plant) {
  std::vector<Engine::Handle<Engine::GameObject>> stages;
  CollectStages(plant, stages);
  return static_cast<int>(stages.size());
}

RevivingPlant::RevivingPlant() = default;
RevivingPlant::~RevivingPlant() = default;

void RevivingPlant::Construct(DI::Resolver& resolver) {
  MapEntity::Construct(resolver);
  Construct(resolver.TryResolve<Managers::GameManager::GamePauseManager>(),
            resolver.TryResolve<Managers::GameManager::IGameManager>());
}

void RevivingPlant::Construct(Managers::GameManager::GamePauseManager* pause,
                              const Managers::GameManager::IGameManager* game) {
  _pause = pause;
  _game = game;
  // A repeated call only refreshes the two managers. Collecting again would miss the stages
  // switched off below, because the search passes over inactive objects.
  if (_isConstructed) return;
  _isConstructed = true;
  CollectStages(GetGameObject(), _states);
  for (auto& state : _states) state->SetActive(false);
  if (!_states.empty()) _states[0]->SetActive(true);
}

std::vector<Engine::GameObject*> RevivingPlant::States() const {
  std::vector<Engine::GameObject*> out;
  for (const auto& state : _states) out.push_back(state.Get());
  return out;
}

int RevivingPlant::ShownStage() const {
  for (int i = 0; i < StageCount && i < static_cast<int>(_states.size()); ++i)
    if (_states[i] && _states[i]->ActiveSelf()) return i;
  return -1;
}

void RevivingPlant::EffectStart(Engine::Vec3 position) {
  auto& routines = GetGameObject().GetWorld().Routines();
  routines.Stop(_reviving);
  _reviving = routines.Start(Revive(position), this);
}

Engine::Routine RevivingPlant::Revive(Engine::Vec3 position) {
  const Engine::Vec3 at = GetGameObject().Position();
  // Holds the distance left, not seconds, and ignores z: a plant 5.6 units away waits 5.6 / 2.8 =
  // 2 seconds.
  float delay = std::hypot(position.x - at.x, position.y - at.y);
  while (delay > 0) {
    co_await Engine::NextFrame{};
    delay -= WaveSpeed * GetGameObject().GetWorld().Time().DeltaTime();
  }
  // Checked after the wait, since a stage may have gone meanwhile; the first stage then stays as
  // it is.
  if (_states.size() < StageCount || !_states[0] || !_states[1] || !_states[2]) co_return;
  _states[0]->SetActive(false);
  _states[1]->SetActive(true);
  auto* skeleton = _states[1]->Get<Skeleton::SkeletalView>();
  if (!skeleton) co_return;
  Skeleton::Entry entry = skeleton->GetAnimationState().Current();
  if (!entry) co_return;
  entry.SetTrackTime(0);
  // The callback can outlive the plant, so it captures a handle instead of this.
  entry.AddCompleteOnce([handle = Engine::Handle<RevivingPlant>(this)](Skeleton::Entry) {
    if (auto* plant = handle.Get()) plant->OnRevived();
  });
}

void RevivingPlant::OnRevived() {
  Engine::GameObject* reviving = _states[1].Get();
  if (!reviving || !_states[2]) return;
  // A snapshot: detaching changes the list of children.
  const std::vector<Engine::GameObject*> children = reviving->Children();
  // Children leave before their parent is switched off, otherwise they would be hidden with it.
  for (auto* child : children) {
    child->Add<CustomComponents::AutoDestroyParticle>();
    child->SetParent(nullptr);
  }
  reviving->SetActive(false);
  _states[2]->SetActive(true);
}

}  // namespace Game::Entities::Environment
