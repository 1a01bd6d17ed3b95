#pragma once
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"

namespace Game::Managers::PathService {
class IPathGraph;
}

namespace Game::Entities::Interactable::States {

// A spawner of enemies: on the first tick, and then FloatParam0 seconds after the last enemy is
// gone, it brings one on at its start drop point and sends it to the waypoint nearest its end drop
// point. While a worker works on it the wait stands still; a cancelled work restarts it in full.
// Boosters and spells leave it alone.
class EnemySpawnState : public ResourceTapProviderState {
 public:
  using ResourceTapProviderState::ResourceTapProviderState;

  void Construct(DI::Resolver& resolver) override;
  void Tick() override;
  void OnInteractionStarted() override;
  void OnInteractionCancelled() override;
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;

 protected:
  const char* StateTypeName() const override { return "EnemySpawnState"; }
  void DropResources() override;
  // Whether the last DropResources brought an enemy on (the first one, from Enter, does not).
  bool HasSpawned() const { return _hasSpawned; }

 private:
  bool _ignoreFirstDrop = true;
  bool _hasSpawned = false;
  Managers::PathService::IPathGraph* _pathGraph = nullptr;
};

}  // namespace Game::Entities::Interactable::States
