/*
 * Keeps the worker's speed multiplier in step with the acceleration spell. The constructor
 * subscribes to the start and stop signals, and both reactions write the multiplier through the
 * worker facade, so the signal that came last decides the speed. Spells of other types change
 * nothing here.
 */
#include "workers/worker/Handlers/WorkerBonusHandler.h"

#include <memory>

#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "workers/worker/IWorkerComponents.h"

namespace Game::Entities::Worker::Handlers {

using Managers::SpellManager::ESpellType;
using Managers::SpellManager::Signals::SpellStartedSignal;
using Managers::SpellManager::Signals::SpellStopedSignal;

// The lambdas pick the virtual method when a signal arrives, not while this constructor runs, so
// an override in a derived class is reached although that class is not built yet at this point.
WorkerBonusHandler::WorkerBonusHandler(DI::SignalBus& signalBus, WorkerParts workerFacade)
    : _signalBus(signalBus), _workerFacade(workerFacade) {
  // Through the virtual handlers, so that a kind's own reaction is the one subscribed.
  _spellStarted =
      _signalBus.Subscribe<SpellStartedSignal>([this](const SpellStartedSignal& signal) { OnSpellStarted(signal); });
  _spellStoped =
      _signalBus.Subscribe<SpellStopedSignal>([this](const SpellStopedSignal& signal) { OnSpellStoped(signal); });
}

void WorkerBonusHandler::Bind(DI::Container& container) {
  container.BindInterfacesAndSelfTo<WorkerBonusHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        return std::make_unique<WorkerBonusHandler>(r.Resolve<DI::SignalBus>(),
                                                    WorkerParts::Resolve(r, "WorkerBonusHandler"));
      })
      .AsSingle()
      .NonLazy();
}

void WorkerBonusHandler::OnSpellStarted(const SpellStartedSignal& signal) {
  if (signal.SpellType == ESpellType::Acceleration)
    _workerFacade.Components.GetWorkerFacade().SetSpeedMultiplier(signal.Value);
}

void WorkerBonusHandler::OnSpellStoped(const SpellStopedSignal& signal) {
  if (signal.SpellType == ESpellType::Acceleration) _workerFacade.Components.GetWorkerFacade().SetSpeedMultiplier(1);
}

// Both lambdas hold this, so they must be off the bus before the handler is destroyed.
void WorkerBonusHandler::Dispose() {
  _spellStarted.Unsubscribe();
  _spellStoped.Unsubscribe();
}

}  // namespace Game::Entities::Worker::Handlers
