#pragma once
#include <string>
#include <vector>

#include "kernel/Producers/ISpawnProvider.h"
#include "objects/Interactable/StateController.h"
#include "platform/di/Subscription.h"

namespace Game::Managers::GameManager::Signals {
struct GameStateChangedSignal;
}

namespace Game::Entities::Interactable {

// A collectable that a tap spot throws onto the ground: a tap (or the level's victory) finishes
// it, its state gives its resources, and after its last state it leaves the level, which lets the
// spot throw out the next one.
class ResourceTap : public StateController, public Interfaces::ISpawnProvider {
 public:
  // Also listens for the victory, which collects every tap still lying about.
  void Initialize() override;
  // The facade's finish (the state gives), then the next state.
  void OnInteractionFinished(int multiplier) override;

  void Spawn() override {}
  bool IsAlive() const override { return StateController::IsAlive(); }
  Engine::Vec3 GetPosition() const override;

  // Passed to the current state when it is a tap state; ignored otherwise.
  void SetResourceStack(const std::vector<ResourceStack>& stack);
  void SetOverrideIcon(const std::string& overrideIcon);
  void OnGameStateChanged(const Managers::GameManager::Signals::GameStateChangedSignal& signal);

 private:
  DI::Subscription _gameStateChanged;
};

}  // namespace Game::Entities::Interactable
