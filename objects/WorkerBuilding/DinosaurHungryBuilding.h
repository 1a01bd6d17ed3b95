#pragma once
#include "objects/WorkerBuilding/WorkerBuilding.h"

namespace Game::Entities::Interactable {

// The house of the hungry dinosaurs: once every one of them is hungry, the sleeping figure shows and
// a worker can be ordered to feed them (the active figure shows while it works). Fed, they gather on
// the first start position and the house waits for them to be hungry again. It neither upgrades
// nor takes boosters.
class DinosaurHungryBuilding : public WorkerBuilding {
 public:
  // Finds its two figures: the first two skeletal animations under it that are not a state's.
  void OnCreated() override;
  // The facade's tick, then the watch for the moment when all are hungry (whatever the game state).
  void Tick() override;
  void AppliedBooster(Managers::BoosterManager::BoosterType boosterType,
                      const std::vector<Managers::BoosterManager::BoosterArgument>& args) override;
  bool IsShowingHint() const override;
  void OnInteractionStarted() override;
  // The feeding: no next stage and no new worker.
  void OnInteractionFinished(int multiplier) override;
  bool IsInteractable() const override;
  void OnInteractionCancelled() override;
  bool IsShowingOutline() const override;
  void WorkerExit(IWorker& worker) override;

  Engine::GameObject* GetDinoSleepObject() const { return _dinoSleepObject.Get(); }
  Engine::GameObject* GetDinoActivateObject() const { return _dinoActivateObject.Get(); }

 private:
  // Every dinosaur says it is hungry; so does a house without any.
  bool IsHungry() const;
  static void SetFigure(const Engine::Handle<Engine::GameObject>& figure, bool active);

  bool _isCheckHungry = true;
  Engine::Handle<Engine::GameObject> _dinoSleepObject;
  Engine::Handle<Engine::GameObject> _dinoActivateObject;
};

}  // namespace Game::Entities::Interactable
