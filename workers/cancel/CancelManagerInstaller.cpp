/*
 * Wires the undo stack into the container. InstallBindings declares the signals, binds the manager
 * and the command factory as single objects, and then binds one small factory per command kind.
 * Two templates build those small factories and choose at compile time whether a command is given
 * the clock.
 */
#include "workers/cancel/CancelManagerInstaller.h"

#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/StartBonusSignal.h"
#include "rules/BonusManager/Signals/StopBonusSignal.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "services/Analytics/AnalyticsGlobalContext.h"
#include "services/Analytics/IGameAnalyticsGroup.h"
#include "workers/cancel/CancelCommand.h"
#include "workers/cancel/CancelCommandFactory.h"
#include "workers/cancel/CancelManager.h"
#include "workers/cancel/Signals/CancelCommandCreatedSignal.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Managers::CancelManager {

namespace {

using IWorker = Entities::Workers::IWorker;
using TaskPtr = std::shared_ptr<TaskManager::Task>;

// The lambda runs long after this function has returned, so it copies the clock pointer; the clock
// itself must outlive the container's use of it.
template <typename T>
void BindTaskCommand(DI::Container& container, const Engine::ITime* time) {
  container
      .BindFactory<T, IWorker&, TaskPtr>([time](DI::Resolver& r, IWorker& worker, TaskPtr task) {
        // HoldCancelCommand is picked out by type, so another task command that needs the clock
        // must be added to this condition. The branch not taken is discarded, which lets both
        // constructor shapes share one template.
        if constexpr (std::is_same_v<T, HoldCancelCommand>)
          return std::make_unique<T>(r.Resolve<DI::SignalBus>(), worker, std::move(task),
                                     r.Resolve<TaskManager::TaskManager>(), r.Resolve<Analytics::IGameAnalyticsGroup>(),
                                     r.Resolve<Analytics::AnalyticsGlobalContext>(), *time);
        else
          return std::make_unique<T>(r.Resolve<DI::SignalBus>(), worker, std::move(task),
                                     r.Resolve<TaskManager::TaskManager>(), r.Resolve<Analytics::IGameAnalyticsGroup>(),
                                     r.Resolve<Analytics::AnalyticsGlobalContext>());
      })
      .template WhenInjectedInto<CancelCommandFactory>();
}

template <typename T>
void BindWorkerCommand(DI::Container& container, const Engine::ITime* time) {
  container
      .BindFactory<T, IWorker&>([time](DI::Resolver& r, IWorker& worker) {
        // Chosen by constructor rather than by name: MoveCancelCommand takes a clock and
        // AdditionalWorkerCancelCommand inherits that constructor, so both land here, while
        // ManyWorkerCancelCommand and UncancelCommand take the other branch.
        if constexpr (std::is_constructible_v<T, DI::SignalBus&, IWorker&, const Engine::ITime&>)
          return std::make_unique<T>(r.Resolve<DI::SignalBus>(), worker, *time);
        else
          return std::make_unique<T>(r.Resolve<DI::SignalBus>(), worker);
      })
      .template WhenInjectedInto<CancelCommandFactory>();
}

}  // namespace

void CancelManagerInstaller::InstallBindings(DI::Container& container) {
  const Engine::ITime* time = &_context.Engine.Time();
  auto& bus = container.Resolve<DI::SignalBus>();
  // Declared ahead of the bindings, because CancelManager subscribes in its constructor and fires
  // on the same bus.
  bus.DeclareSignal<Signals::CancelCommandCreatedSignal>();
  bus.DeclareSignal<BonusManager::Signals::StartBonusSignal>();
  bus.DeclareSignal<BonusManager::Signals::StopBonusSignal>();
  bus.DeclareSignal<BonusManager::Signals::UpdateBonusSignal>();
  // One object serves as ticker, availability check and disposable. It is not lazy because it
  // hears of commands only once constructed; made on first use, it would miss those created
  // earlier.
  container.BindInterfacesAndSelfTo<CancelManager, DI::ITickable, ICancelAviability, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) { return std::make_unique<CancelManager>(r.Resolve<DI::SignalBus>()); })
      .AsSingle()
      .NonLazy();
  container.Bind<CancelCommandFactory>()
      .FromMethod([](DI::Resolver& r) {
        using F = CancelCommandFactory;
        // These are resolved when the factory is made, not while this lambda is being registered,
        // so the small factories can be bound further down.
        return std::make_unique<F>(r.Resolve<F::WorkerFactory<MoveCancelCommand>>(),
                                   r.Resolve<F::TaskFactory<TaskCancelCommand>>(),
                                   r.Resolve<F::TaskFactory<HoldCancelCommand>>(),
                                   r.Resolve<F::WorkerFactory<ManyWorkerCancelCommand>>(),
                                   r.Resolve<F::WorkerFactory<AdditionalWorkerCancelCommand>>(),
                                   r.Resolve<F::WorkerFactory<UncancelCommand>>(), r.Resolve<DI::SignalBus>());
      })
      .AsSingle()
      .NonLazy();
  // Each kind needs its own line here, since CancelCommandFactory resolves all six. The clock is
  // passed to every call, though only Hold, Move and AdditionalWorker commands use it.
  BindWorkerCommand<MoveCancelCommand>(container, time);
  BindTaskCommand<TaskCancelCommand>(container, time);
  BindTaskCommand<HoldCancelCommand>(container, time);
  BindWorkerCommand<ManyWorkerCancelCommand>(container, time);
  BindWorkerCommand<AdditionalWorkerCancelCommand>(container, time);
  BindWorkerCommand<UncancelCommand>(container, time);
}

}  // namespace Game::Managers::CancelManager
