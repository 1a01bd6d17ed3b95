/*
 * Keeps the hunger flag and the visibility in step, and a list of the map objects that still give
 * this worker something to do. Construct finds the collaborators, Initialize subscribes to
 * destroyed objects, and OnStart fills the list, which from then on only shrinks. Feed and Hungry
 * switch the state from outside; the loss of the last listed object feeds the dinosaur from
 * inside.
 */
#include "workers/kinds/Dinosaur/DinosaurHungryView.h"

#include <algorithm>

#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Workers/IWorker.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "workers/InteractableManager/InteractableManager.h"

namespace Game::Entities::Worker::Dinosaur {

namespace {
using Interactable::Signals::InteractableDestroyedSignal;
}  // namespace

void DinosaurHungryView::Construct(DI::Resolver& resolver) {
  // The three look-ups after the base's may each give null, so the methods below check before use.
  WorkerView::Construct(resolver);
  _signalBus = resolver.TryResolve<DI::SignalBus>();
  _workerFacade = resolver.TryResolve<Workers::IWorker>();
  _interactableManager = resolver.TryResolve<Managers::InteractableManager::InteractableManager>();
}

void DinosaurHungryView::Initialize() {
  WorkerView::Initialize();
  if (!_signalBus) return;
  // The callback holds a plain `this`, so OnDestroyed has to end the subscription before the view
  // goes.
  _interactableDestroyed = _signalBus->Subscribe<InteractableDestroyedSignal>(
      [this](const InteractableDestroyedSignal& signal) { OnInteractableDestroyed(signal.InteractableTarget); });
}

void DinosaurHungryView::OnStart() {
  if (!_interactableManager || !_workerFacade) return;
  const Managers::InteractableManager::InteractableTargetsWalk walk(*_interactableManager);
  for (Interactable::IInteractableTarget* target : walk.Targets()) {
    auto* provider = dynamic_cast<Interactable::Interfaces::IBalanceSettingsProvider*>(target);
    // The view itself is skipped should it be among the targets. A target that is no
    // IHungryProvider casts to null, which never equals `this`, so it stays a candidate.
    if (!provider || dynamic_cast<Workers::IHungryProvider*>(target) == this) continue;
    const Settings::BalanceSettings* balance = provider->GetBalanceSettings();
    if (balance && balance->WorkerType == _workerFacade->GetWorkerType()) _interactableTargets.push_back(target);
  }
}

void DinosaurHungryView::OnDestroyed() {
  _interactableDestroyed.Unsubscribe();
  WorkerView::OnDestroyed();
}

void DinosaurHungryView::Feed() {
  _isHungry = false;
  SetVisibility(true);
}

void DinosaurHungryView::Hungry() {
  _isHungry = true;
  SetVisibility(false);
  // Fired after the flag and the visibility are set, so a listener that asks IsHungry already gets
  // true.
  if (!IsAllFeed() && _signalBus)
    _signalBus->Fire(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
}

// A value of 1 reaches the base as -1, and -1 as 1.
void DinosaurHungryView::SetHorizontalScale(float value) { WorkerView::SetHorizontalScale(-value); }

void DinosaurHungryView::OnInteractableDestroyed(Interactable::IInteractableTarget* target) {
  // The list does not own its targets; they are matched by address alone. With A and B listed,
  // losing A leaves the hunger as it is, and losing B then empties the list and feeds the
  // dinosaur. A target that was never listed changes nothing.
  auto found = std::find(_interactableTargets.begin(), _interactableTargets.end(), target);
  if (found == _interactableTargets.end()) return;
  _interactableTargets.erase(found);
  if (!_interactableTargets.empty()) return;
  // Nothing left to work on: it never needs feeding again.
  _isHungry = false;
  SetVisibility(true);
}

}  // namespace Game::Entities::Worker::Dinosaur
