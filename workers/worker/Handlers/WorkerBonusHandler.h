#pragma once
#include "platform/core/Subscription.h"
#include "platform/di/IDisposable.h"
#include "workers/worker/Handlers/WorkerParts.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Game::Managers::SpellManager::Signals {
struct SpellStartedSignal;
struct SpellStopedSignal;
}  // namespace Game::Managers::SpellManager::Signals

namespace Game::Entities::Worker::Handlers {

// The acceleration spell on the worker: its value speeds up walking and work while it lasts, and the
// speed goes back to 1 when it ends (whatever booster factor the home building had set). The worker
// kinds replace what a spell does to them.
class WorkerBonusHandler : public DI::IDisposable {
 public:
  WorkerBonusHandler(DI::SignalBus& signalBus, WorkerParts workerFacade);

  // As itself and its interfaces, single, built with the worker's scope.
  static void Bind(DI::Container& container);

  virtual void OnSpellStarted(const Managers::SpellManager::Signals::SpellStartedSignal& signal);
  virtual void OnSpellStoped(const Managers::SpellManager::Signals::SpellStopedSignal& signal);
  void Dispose() override;

 protected:
  DI::SignalBus& _signalBus;
  WorkerParts _workerFacade;

 private:
  Engine::Subscription _spellStarted;
  Engine::Subscription _spellStoped;
};

}  // namespace Game::Entities::Worker::Handlers
