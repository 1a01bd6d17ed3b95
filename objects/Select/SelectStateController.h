#pragma once
#include "kernel/Interactable/ISelectStateProvider.h"
#include "objects/Interactable/StateController.h"

namespace Engine {
class ITime;
}

namespace Game::Entities::Interactable {

class IProducingBarKey;

namespace Detail {
// The facade's NextState and the select interface's NextState share one C++ signature and mean
// different steps: these two give each its own name.
class SelectHarvestSteps : public StateController {
 public:
  void NextState() final { HarvestStep(); }
  // The facade's own step, for the select interface.
  void FacadeStep() { StateController::NextState(); }

 protected:
  virtual void HarvestStep() = 0;
};
class SelectSourceSteps : public Interfaces::ISelectStateProvider {
 public:
  void NextState() final { GrowStep(); }

 protected:
  virtual void GrowStep() = 0;
};
}  // namespace Detail

// A select object (a flower bed): each worker dropped on the hidden spot beside it steps it one
// state; grown, an ordinary worker's harvest jumps it to its last state, which runs for that
// state's interaction time under a producing bar and then takes it back to its first state. The
// harvest counts down on scaled time also while the game is paused.
class SelectStateController : public Detail::SelectHarvestSteps, public Detail::SelectSourceSteps {
 public:
  void Construct(DI::Resolver& resolver) override;
  // The state's Tick, then the harvest's countdown on the last state.
  void Tick() override;
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  bool IsShowingHint() const override;
  bool IsShowingOutline() const override;
  bool IsAvailableBonus() override;
  bool IsInteractable() const override;
  // Always counted as workable by the dead-end check.
  bool IsInteractableOrWorkingForDeadlockManager() const override { return true; }
  void OnInteractionFinished(int multiplier) override;
  // The grown state's yield when the second state provides one, else the current state's.
  ResourceStacks GetProvidedResourcesForDeadlockManager() override;
  // The last element of States, whatever its interactability.
  bool IsLastState() const override;

  float HarvestSecondsLeft() const { return _timeout; }

 protected:
  // The facade's NextState: to the last state, or from it back to the first.
  void HarvestStep() override;
  // The select interface's NextState: the facade's one step forward (after the last the object
  // leaves).
  void GrowStep() override { FacadeStep(); }

 private:
  // ISelectStateProvider, reached only through the interface.
  void Blocked() override;
  void Unblocked() override { _isBlocked = false; }
  bool IsBlocked() const override;

  const Engine::ITime* _time = nullptr;
  IProducingBarKey* _barKey = nullptr;
  bool _isBlocked = false;
  float _timeout = 0;
  float _multiplier = 1;
};

}  // namespace Game::Entities::Interactable
