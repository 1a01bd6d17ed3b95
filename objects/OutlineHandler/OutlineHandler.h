#pragma once
#include <array>
#include <memory>
#include <tuple>
#include <utility>

#include "kernel/Interfaces/EWorkerType.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}  // namespace DI
namespace Game::Effects {
class IFXOutlineManager;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}
namespace Game::Managers::TaskManager {
class ITaskTarget;
class TaskManager;
}  // namespace Game::Managers::TaskManager
namespace Game::Managers::WorkerManager {
class WorkerManager;
}
namespace Game::Managers::InputManager::Signals {
struct WorkerDragedSignal;
struct WorkerDropedSignal;
}  // namespace Game::Managers::InputManager::Signals
namespace Game::Entities::Interactable {
class AviabilityHandler;
class IDroppableTarget;
class IInteractableTarget;
namespace Interfaces {
class IBalanceSettingsProvider;
class IOutlineProvider;
}  // namespace Interfaces
}  // namespace Game::Entities::Interactable

namespace Game::Entities::Interactable::Handlers {

// Decides for one object whether its outline shows, and in which colour: green when the player can
// order work on it now and pay for it, red when the stock lacks its cost, none otherwise. It keeps
// one flag per condition, updates a flag when the signal that concerns it arrives, and recomputes
// the outline after every change. Buildings and droppable objects derive their own variants.
class OutlineHandler : public DI::IInitializable, public DI::IDisposable {
 public:
  // Listens on `signalBus` (the object's) from now on; the signals a level does not declare are
  // left out. The object must be an IInteractableTarget and an ITaskTarget (every controller is).
  // The managers may be missing (tests, bare scenes): what needs one counts as given.
  OutlineHandler(DI::SignalBus* signalBus, Interfaces::IOutlineProvider& outlineProvider,
                 Effects::IFXOutlineManager* outlineManager, Interfaces::IBalanceSettingsProvider& balanceSettingsProvider,
                 Managers::ResourceManager::ResourceManager* resourceManager,
                 Managers::WorkerManager::WorkerManager* workerManager, Managers::TaskManager::TaskManager* taskManager,
                 IDroppableTarget* droppableTarget);

  // Binds the object's outline handler, made at once, over the object's controller and the level's
  // managers.
  static void Bind(DI::Container& container);

  // Releases the subscriptions and takes the outline off the screen: a gone object shows none.
  void Dispose() override;
  // The worker flags start true, the path flag as the outline's need of a path says; then the
  // outline is computed. From here on it hears the path changes (after the object's availability
  // handler, made before it, has heard them).
  void Initialize() override;
  // The object's availability handler tests the very same way home on every path change: with one
  // that tests from the object, the outline takes its fresh flag instead of searching the graph a
  // second time. It must have heard the path changes before this handler (be made before its
  // Initialize) and outlive it. Bound handlers find their object's own at Initialize.
  void SetAviabilityHandler(const AviabilityHandler* aviabilityHandler) { _aviabilityHandler = aviabilityHandler; }
  virtual void OnWorkerDraged(const Managers::InputManager::Signals::WorkerDragedSignal& signal);
  virtual void OnWorkerDroped(const Managers::InputManager::Signals::WorkerDropedSignal& signal);

  void OnPathAviabilityChanged(bool flag);
  void OnResourcesAviabilityChanged(bool flag);
  void OnResourceChanged();
  void OnPathChanged();
  void OnStateChanged();
  void OnInteractionFinished();
  void OnWorkerCreated(Enums::EWorkerType worker);
  void OnWorkerBusy(Enums::EWorkerType worker);
  void OnWorkerFree(Enums::EWorkerType worker);
  void OnTaskRemoved(Managers::TaskManager::ITaskTarget* target);
  void OnTaskCreated(Managers::TaskManager::ITaskTarget* target);

  // The six condition flags, for the variants and for tests.
  bool IsPathAvailableFlag() const { return _isPathAvailable; }
  bool IsResourcesAvailableFlag() const { return _isResourcesAvailable; }
  bool IsTaskCreatedFlag() const { return _isTaskCreated; }
  bool IsDragedFlag() const { return _isDraged; }
  bool IsWorkerAvailableFlag() const { return _isWorkerAvailable; }
  bool IsWorkerPathAvailableFlag() const { return _isWorkerPathAvailable; }

 protected:
  // What every outline handler is built over, found in the object's scope: the object's bus, its
  // controller (as outline and balance provider, and as droppable target if it is one), and the
  // level's outline, stock, worker and task managers where there are any.
  struct Collaborators {
    DI::SignalBus* SignalBus = nullptr;
    Interfaces::IOutlineProvider* OutlineProvider = nullptr;
    Effects::IFXOutlineManager* OutlineManager = nullptr;
    Interfaces::IBalanceSettingsProvider* BalanceSettingsProvider = nullptr;
    Managers::ResourceManager::ResourceManager* ResourceManager = nullptr;
    Managers::WorkerManager::WorkerManager* WorkerManager = nullptr;
    Managers::TaskManager::TaskManager* TaskManager = nullptr;
    IDroppableTarget* DroppableTarget = nullptr;
  };
  static Collaborators ResolveCollaborators(DI::Resolver& resolver);

  // Binds THandler in the object's scope under TContract, made at once. It is built over the
  // collaborators above followed by the values of the tuple `more(resolver)` gives (what a variant
  // takes beyond them: a manager it resolves, a controller it was handed).
  template <typename THandler, typename TContract = THandler, typename FMore = std::tuple<> (*)(DI::Resolver&)>
  static void BindHandler(DI::Container& container, FMore more = [](DI::Resolver&) { return std::tuple<>(); }) {
    container.Bind<TContract>()
        .FromMethod([more](DI::Resolver& r) mutable {
          const Collaborators c = ResolveCollaborators(r);
          std::unique_ptr<THandler> handler = std::apply(
              [&c](auto&&... extra) {
                return std::make_unique<THandler>(c.SignalBus, *c.OutlineProvider, c.OutlineManager,
                                                  *c.BalanceSettingsProvider, c.ResourceManager, c.WorkerManager,
                                                  c.TaskManager, c.DroppableTarget,
                                                  std::forward<decltype(extra)>(extra)...);
              },
              more(r));
          static_cast<OutlineHandler&>(*handler)._scope = &r.Scope();
          return handler;
        })
        .AsSingle()
        .NonLazy();
  }

  // Shows the outline in its colour or hides it (the base rule: lit, reachable, wanted, no task,
  // no drag, workers there and a way home for them).
  virtual void CheckOutline();
  // Takes the count of the object's worker type after a worker or task news of type `worker`.
  virtual void CheckWorkerAvailable(Enums::EWorkerType worker);
  // WorkerCount of the current state's balance settings; 1 when it has none.
  virtual int GetWorkerCount();
  // WorkerType of the current state's balance settings; Worker when it has none.
  Enums::EWorkerType GetWorkerType() const;

  DI::SignalBus* _signalBus;
  Interfaces::IOutlineProvider& _outlineProvider;
  Effects::IFXOutlineManager* _outlineManager;
  Interfaces::IBalanceSettingsProvider& _balanceSettingsProvider;
  Managers::ResourceManager::ResourceManager* _resourceManager;
  Managers::WorkerManager::WorkerManager* _workerManager;
  Managers::TaskManager::TaskManager* _taskManager;
  IDroppableTarget* _droppableTarget;
  IInteractableTarget* _interactableTarget;
  Managers::TaskManager::ITaskTarget* _taskTarget;

  bool _isPathAvailable = false;
  bool _isResourcesAvailable = false;
  bool _isTaskCreated = false;
  bool _isDraged = false;
  bool _isWorkerAvailable = false;
  bool _isWorkerPathAvailable = false;

 private:
  void LightStatus();
  bool CheckWorkerPathAvailable() const;

  // The object's scope, where a bound handler finds the availability handler once all is made.
  DI::Container* _scope = nullptr;
  const AviabilityHandler* _aviabilityHandler = nullptr;

  std::array<DI::Subscription, 14> _subscriptions;
};

}  // namespace Game::Entities::Interactable::Handlers
