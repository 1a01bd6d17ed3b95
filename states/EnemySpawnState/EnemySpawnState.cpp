/*
 * Brings enemies on through the timed drop of the tap provider it derives from. Tick hands the
 * waiting to TickSpot, and DropResources throws the enemy out, registers it with the base and
 * sends it along the path graph. The first DropResources call is swallowed, and HasSpawned tells a
 * derived class whether the latest call really produced an enemy.
 */
#include "states/EnemySpawnState/EnemySpawnState.h"

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Producers/IMovementProvider.h"
#include "kernel/Producers/ISpawnProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::States {

namespace RB = UI::RoundBar::Signals;

void EnemySpawnState::Construct(DI::Resolver& resolver) {
  ResourceTapProviderState::Construct(resolver);
  _pathGraph = resolver.TryResolve<Managers::PathService::IPathGraph>();
}

void EnemySpawnState::Tick() {
  // Returning before TickSpot is what holds the wait still while a worker is busy here; it resumes
  // from the same point unless the work is cancelled.
  if (IsRefused() || !IsGameplay() || IsInteractaion()) return;
  TickSpot();
}

void EnemySpawnState::OnInteractionStarted() {
  ResourceTapProviderState::OnInteractionStarted();
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(RB::RestoreableTapStopSignal{this});
}

void EnemySpawnState::OnInteractionCancelled() {
  ResourceTapProviderState::OnInteractionCancelled();
  RestartWait();
}

void EnemySpawnState::AppliedBooster(Managers::BoosterManager::BoosterType,
                                     const std::vector<Managers::BoosterManager::BoosterArgument>&) {}

void EnemySpawnState::DropResources() {
  // Cleared before the early returns, so an ignored or failed drop reads as no spawn.
  _hasSpawned = false;
  // The call from Enter: the timer still stands at 0, so the first enemy comes on the first tick.
  if (_ignoreFirstDrop) {
    // The flag is not set again in this class, so one call per state object is ignored.
    _ignoreFirstDrop = false;
    return;
  }
  PlayClip(AudioSettings.Special1);
  // Brought on beside its spawner's object, in the level's scope: an enemy is an object of the level.
  Engine::GameObject* spawner = BaseState::GetGameObject()->Parent();
  Engine::GameObject* enemy = ThrowOut(GetStartResourceDropSettings(), spawner ? spawner->Parent() : nullptr);
  // Nothing was thrown out, so the drop is not marked as done.
  if (!enemy) return;
  enemy->SetLocalScale({1, 1, 1});
  SetThrownOut(enemy, enemy->Get<Interfaces::ISpawnProvider>());
  // An enemy without a movement provider, a graph or a waypoint near the end point is not sent
  // anywhere, but it still counts as spawned.
  if (auto* movement = enemy->Get<Interfaces::IMovementProvider>(); movement && _pathGraph)
    if (auto* target = _pathGraph->GetWayPoint(GetEndResourceDropSettings())) movement->GoToPoint(*target);
  SetResourceDropped(true);
  _hasSpawned = true;
}

}  // namespace Game::Entities::Interactable::States
