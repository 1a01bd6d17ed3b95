/*
 * Keeps a running factor per totem type and passes it on whenever it grows or a worker appears. A
 * started effect raises its factor, and the new total goes to the workers already present; a
 * worker created later receives both current totals. The constructor's subscriptions drive both
 * paths until Dispose ends them.
 */
#include "rules/TotemManager/TotemManager.h"

#include <stdexcept>

#include "kernel/InteractionBar/IInteractionBarManager.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "kernel/Workers/IWorkerManager.h"
#include "kernel/Workers/Signals/WorkerCreatedSignal.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/TotemManager/Signals/TotemEffectStartedSignal.h"

namespace Game::Managers::TotemManager {

namespace {

// An enum class can hold a number outside its names, so the check keeps such a value from indexing
// past the two-element array.
std::size_t Index(ETotemType type) {
  switch (type) {
    case ETotemType::Speed:
    case ETotemType::Interact:
      return static_cast<std::size_t>(type);
  }
  throw std::logic_error("Code should not be reached");
}

}  // namespace

TotemManager::TotemManager(DI::SignalBus& signalBus, WorkerManager::IWorkerManager& workerManager,
                           UI::InteractionBar::IInteractionBarManager& interactionBarManager, Engine::ILog& log)
    : _signalBus(signalBus), _workerManager(workerManager), _interactionBarManager(interactionBarManager), _log(log) {
  _totemEffectStarted = _signalBus.Subscribe<Signals::TotemEffectStartedSignal>(
      [this](const Signals::TotemEffectStartedSignal& signal) { OnTotemEffectStarted(signal); });
  _workerCreated = _signalBus.Subscribe<WorkerManager::Signals::WorkerCreatedSignal>(
      [this](const WorkerManager::Signals::WorkerCreatedSignal& signal) { OnWorkerCreated(signal.Worker); });
}

void TotemManager::Dispose() {
  _totemEffectStarted.Unsubscribe();
  _workerCreated.Unsubscribe();
}

float TotemManager::GetTotemValue(ETotemType type) const { return _dictionaryTotemValues[Index(type)]; }

void TotemManager::OnTotemEffectStarted(const Signals::TotemEffectStartedSignal& signal) {
  _log.InfoF("{0} {1}", ToString(signal.TotemType), signal.Value);
  float& factor = _dictionaryTotemValues[Index(signal.TotemType)];
  // Effects add up, they do not multiply: from 1, two effects of 0.5 give 1.5 and then 2. The
  // setters below receive this total, not the increment.
  factor += signal.Value;
  for (auto* worker : _workerManager.GetAllWorkers()) {
    auto* facade = dynamic_cast<Entities::Workers::IWorkerFacade*>(worker);
    if (!facade) continue;
    if (signal.TotemType == ETotemType::Speed) facade->SetMovementTotemMultiplier(factor);
    else facade->SetWorkTotemMultiplier(factor);
  }
  // Outside the loop, so the bars are updated once, even when there are no workers.
  if (signal.TotemType == ETotemType::Interact) _interactionBarManager.SetTotemMultiplier(factor);
}

void TotemManager::OnWorkerCreated(Entities::Workers::IWorker* worker) {
  auto* facade = dynamic_cast<Entities::Workers::IWorkerFacade*>(worker);
  if (!facade) return;
  // Both factors are set, since effects of either type may have started before this worker
  // existed; without any, each is 1.
  facade->SetMovementTotemMultiplier(GetTotemValue(ETotemType::Speed));
  facade->SetWorkTotemMultiplier(GetTotemValue(ETotemType::Interact));
}

}  // namespace Game::Managers::TotemManager
