/*
 * Runs a repeating cycle of growing hungry and being fed for the workers of one building. Tick
 * waits until IsHungry holds, announces it once and shows the sleeping figure; the interaction
 * hooks then swap the figures, and OnInteractionFinished feeds the workers and starts the wait
 * again. _isCheckHungry tells whether that wait is running, and IsHungry also limits when the
 * building can be used, hinted at or outlined.
 */
#include "objects/WorkerBuilding/DinosaurHungryBuilding.h"

#include <vector>

#include <fmt/format.h>

#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Workers/IHungryProvider.h"
#include "kernel/Workers/IWorker.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/skeleton/SkeletalView.h"
#include "workers/worker/IWorkerView.h"
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Interactable {

namespace {

// The dinosaur's hunger, when the worker is one: a facade whose view keeps it.
Workers::IHungryProvider* HungerOf(Workers::IWorker* worker) {
  // Null when either cast fails. IsHungry counts such a worker as not hungry, and the feeding
  // passes it over.
  auto* facade = dynamic_cast<Workers::WorkerFacade*>(worker);
  return facade ? dynamic_cast<Workers::IHungryProvider*>(&facade->GetWorkerView()) : nullptr;
}

}  // namespace

void DinosaurHungryBuilding::OnCreated() {
  std::vector<Engine::GameObject*> figures;
  for (Skeleton::SkeletalView* view : GetSceneObject().GetAllInChildren<Skeleton::SkeletalView>(true))
    if (!view->GetGameObject().Get<IState>()) figures.push_back(&view->GetGameObject());
  if (figures.size() < 2) {
    // The house still feeds its dinosaurs; it only has no figure to show for it.
    GetSceneObject().GetWorld().Log().Error(fmt::format(
        "DinosaurHungryBuilding: the object {} needs two figures (skeletal animations without a state) and has {}; it "
        "works without them",
        GetSceneObject().Path(), figures.size()));
  }
  // A single figure becomes the sleeping one; the other handle stays empty, which SetFigure
  // ignores.
  if (figures.size() >= 1) _dinoSleepObject = Engine::Handle<Engine::GameObject>(figures[0]);
  if (figures.size() >= 2) _dinoActivateObject = Engine::Handle<Engine::GameObject>(figures[1]);
  SetFigure(_dinoSleepObject, false);
  SetFigure(_dinoActivateObject, false);
}

void DinosaurHungryBuilding::SetFigure(const Engine::Handle<Engine::GameObject>& figure, bool active) {
  if (Engine::GameObject* object = figure.Get()) object->SetActive(active);
}

// One worker that is not hungry decides the result: two hungry out of three give false.
bool DinosaurHungryBuilding::IsHungry() const {
  for (IWorker* worker : _workers) {
    auto* hunger = HungerOf(worker);
    if (!hunger || !hunger->IsHungry()) return false;
  }
  return true;
}

void DinosaurHungryBuilding::Tick() {
  StateController::Tick();
  // The flag lets this run once per cycle. Without it each tick would fire the signal again and
  // put the sleeping figure back while the feeding is under way.
  if (!_isCheckHungry || !IsHungry()) return;
  _isCheckHungry = false;
  if (_signalBus) _signalBus->Fire(Signals::InteractionFinishedSignal{});
  SetFigure(_dinoSleepObject, true);
  SetFigure(_dinoActivateObject, false);
}

void DinosaurHungryBuilding::AppliedBooster(Managers::BoosterManager::BoosterType,
                                            const std::vector<Managers::BoosterManager::BoosterArgument>&) {}

bool DinosaurHungryBuilding::IsInteractable() const { return WorkerBuilding::IsInteractable() && IsHungry(); }

bool DinosaurHungryBuilding::IsShowingHint() const { return WorkerBuilding::IsShowingHint() && IsHungry(); }

// An outline needs the availability handler; without one there is none, however hungry the workers
// are.
bool DinosaurHungryBuilding::IsShowingOutline() const {
  return _aviabilityHandler && _aviabilityHandler->IsFrozenAvailable() && IsHungry();
}

void DinosaurHungryBuilding::OnInteractionStarted() {
  StateController::OnInteractionStarted();
  SetFigure(_dinoSleepObject, false);
  SetFigure(_dinoActivateObject, true);
}

// The sleeping figure has to be restored here, because the wait in Tick is already over and would
// not show it again.
void DinosaurHungryBuilding::OnInteractionCancelled() {
  StateController::OnInteractionCancelled();
  SetFigure(_dinoActivateObject, false);
  SetFigure(_dinoSleepObject, true);
}

void DinosaurHungryBuilding::OnInteractionFinished(int multiplier) {
  // The finish goes straight to the current state, so the base class's own finish steps do not
  // run.
  if (auto* target = dynamic_cast<IInteractableTarget*>(GetCurrentState())) target->OnInteractionFinished(multiplier);
  // Fed, they all gather on the first start position.
  const Engine::Vec3 gather = GetWorkerPosition(0);
  for (IWorker* worker : _workers) {
    if (auto* hunger = HungerOf(worker)) hunger->Feed();
    worker->GetSceneObject().SetPosition(gather);
  }
  if (_signalBus) _signalBus->Fire(Signals::InteractionFinishedSignal{});
  SetFigure(_dinoSleepObject, false);
  SetFigure(_dinoActivateObject, false);
  // In a house without workers IsHungry holds at once, so the next Tick shows the sleeping figure
  // again.
  _isCheckHungry = true;
  if (_signalBus) _signalBus->Fire(Signals::StateChangedSignal{});
  SendFsmEvent("DINO_READY");
}

// Once hidden here, the figure returns when Tick ends a wait or an order is cancelled.
void DinosaurHungryBuilding::WorkerExit(IWorker& worker) {
  WorkerBuilding::WorkerExit(worker);
  SetFigure(_dinoSleepObject, false);
}

}  // namespace Game::Entities::Interactable
