/*
 * Turns signals about paths, stock, tasks, workers, drags and light into one decision: hide the
 * object's outline or show it in a colour. The constructor subscribes, Initialize sets the
 * starting flags and adds the path changes, and Dispose releases the subscriptions and hides the
 * outline. In between, a signal handler updates its flag, if it has one, and calls CheckOutline
 * when the news matters to the object. CheckOutline, the drag handlers and the worker count are
 * virtual, so derived handlers change the rule while these subscriptions serve them too.
 */
#include "objects/OutlineHandler/OutlineHandler.h"

#include <memory>
#include <stdexcept>

#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/FXOutline/IFXOutlineManager.h"
#include "kernel/Interactable/IBalanceSettingsProvider.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "kernel/Workers/Signals/WorkerCreatedSignal.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"

namespace Game::Entities::Interactable::Handlers {

namespace {

using Enums::EWorkerType;
using Managers::InputManager::Signals::WorkerDragedSignal;
using Managers::InputManager::Signals::WorkerDropedSignal;
using Managers::PathService::Signals::PathChangedSignal;
using Managers::ResourceManager::Signals::ResourceChangedSignal;
namespace TS = Managers::TaskManager::Signals;
namespace WS = Managers::WorkerManager::Signals;

// An undeclared signal leaves its slot empty: the matching handler is then not called from the
// bus, and its flag keeps the value it has.
template <typename S, typename F>
void SubscribeIfDeclared(DI::SignalBus& bus, DI::Subscription& into, F&& handler) {
  if (bus.IsDeclared<S>()) into = bus.Subscribe<S>(std::forward<F>(handler));
}

// A signal without a worker counts as news of type Worker, the same default GetWorkerType gives an
// object without settings.
EWorkerType TypeOf(const Entities::Workers::IWorker* worker) {
  return worker ? worker->GetWorkerType() : EWorkerType::Worker;
}

}  // namespace

OutlineHandler::OutlineHandler(DI::SignalBus* signalBus, Interfaces::IOutlineProvider& outlineProvider,
                               Effects::IFXOutlineManager* outlineManager,
                               Interfaces::IBalanceSettingsProvider& balanceSettingsProvider,
                               Managers::ResourceManager::ResourceManager* resourceManager,
                               Managers::WorkerManager::WorkerManager* workerManager,
                               Managers::TaskManager::TaskManager* taskManager, IDroppableTarget* droppableTarget)
    : _signalBus(signalBus),
      _outlineProvider(outlineProvider),
      _outlineManager(outlineManager),
      _balanceSettingsProvider(balanceSettingsProvider),
      _resourceManager(resourceManager),
      _workerManager(workerManager),
      _taskManager(taskManager),
      _droppableTarget(droppableTarget),
      _interactableTarget(dynamic_cast<IInteractableTarget*>(&outlineProvider)),
      _taskTarget(dynamic_cast<Managers::TaskManager::ITaskTarget*>(&outlineProvider)) {
  // Later code dereferences both pointers without a test, so an object lacking either interface is
  // refused here.
  if (!_interactableTarget || !_taskTarget)
    throw std::logic_error("OutlineHandler: the outlined object is not an interactable task target");
  if (!_signalBus) return;
  // The callbacks capture this, so the handler must stay at its address until the subscriptions
  // are released. They are live before Initialize has run, while the worker flags are still false
  // and the base rule hides the outline.
  DI::SignalBus& bus = *_signalBus;
  auto& s = _subscriptions;
  SubscribeIfDeclared<Signals::PathAviabilityChangedSignal>(
      bus, s[0], [this](const Signals::PathAviabilityChangedSignal& e) { OnPathAviabilityChanged(e.Flag); });
  SubscribeIfDeclared<Signals::ResourcesAviabilityChangedSignal>(
      bus, s[1], [this](const Signals::ResourcesAviabilityChangedSignal& e) { OnResourcesAviabilityChanged(e.Flag); });
  SubscribeIfDeclared<Signals::StateChangedSignal>(bus, s[2], [this] { OnStateChanged(); });
  SubscribeIfDeclared<Signals::InteractionFinishedSignal>(bus, s[3], [this] { OnInteractionFinished(); });
  SubscribeIfDeclared<ResourceChangedSignal>(bus, s[4], [this] { OnResourceChanged(); });
  // s[5], the path changes, from Initialize on.
  SubscribeIfDeclared<TS::TaskRemovedSignal>(bus, s[6], [this](const TS::TaskRemovedSignal& e) {
    // A signal without a task passes a null target. That matches no object, since _taskTarget is
    // not null once the constructor has passed its check.
    OnTaskRemoved(e.Task ? e.Task->GetTarget() : nullptr);
  });
  SubscribeIfDeclared<TS::TaskCreatedSignal>(bus, s[7], [this](const TS::TaskCreatedSignal& e) {
    OnTaskCreated(e.Task ? e.Task->GetTarget() : nullptr);
  });
  SubscribeIfDeclared<WS::WorkerBusySignal>(bus, s[8],
                                            [this](const WS::WorkerBusySignal& e) { OnWorkerBusy(TypeOf(e.Worker)); });
  SubscribeIfDeclared<WS::WorkerFreeSignal>(bus, s[9],
                                            [this](const WS::WorkerFreeSignal& e) { OnWorkerFree(TypeOf(e.Worker)); });
  SubscribeIfDeclared<WS::WorkerCreatedSignal>(
      bus, s[10], [this](const WS::WorkerCreatedSignal& e) { OnWorkerCreated(TypeOf(e.Worker)); });
  // The two drag calls are virtual, so a variant's override runs without a subscription of its
  // own.
  SubscribeIfDeclared<WorkerDragedSignal>(bus, s[11], [this](const WorkerDragedSignal& e) { OnWorkerDraged(e); });
  SubscribeIfDeclared<WorkerDropedSignal>(bus, s[12], [this](const WorkerDropedSignal& e) { OnWorkerDroped(e); });
  SubscribeIfDeclared<Signals::LightChangeSignal>(bus, s[13], [this] { LightStatus(); });
}

OutlineHandler::Collaborators OutlineHandler::ResolveCollaborators(DI::Resolver& r) {
  // The values fill Collaborators by position, so their order must follow its fields.
  return {r.TryResolve<DI::SignalBus>(),
          &r.Resolve<Interfaces::IOutlineProvider>(),
          r.TryResolve<Effects::IFXOutlineManager>(),
          &r.Resolve<Interfaces::IBalanceSettingsProvider>(),
          r.TryResolve<Managers::ResourceManager::ResourceManager>(),
          r.TryResolve<Managers::WorkerManager::WorkerManager>(),
          r.TryResolve<Managers::TaskManager::TaskManager>(),
          r.TryResolve<IDroppableTarget>()};
}

void OutlineHandler::Bind(DI::Container& container) { BindHandler<OutlineHandler>(container); }

void OutlineHandler::Dispose() {
  // Subscriptions go first, so that no later signal can show the outline again after it is hidden.
  for (DI::Subscription& subscription : _subscriptions) subscription = {};
  // The object goes with its scope: its outline must not stay behind on the screen.
  if (_outlineManager) _outlineManager->Hide(_outlineProvider);
}

void OutlineHandler::Initialize() {
  // A handler set earlier through SetAviabilityHandler is kept; the scope is searched only when
  // none was given.
  if (_scope && !_aviabilityHandler) _aviabilityHandler = _scope->TryResolve<AviabilityHandler>();
  if (_signalBus) SubscribeIfDeclared<PathChangedSignal>(*_signalBus, _subscriptions[5], [this] { OnPathChanged(); });
  // The worker flags are assumed true until the first worker, task or path news corrects them. The
  // resources, task and drag flags are not reset, so what was heard since construction still
  // counts.
  _isWorkerAvailable = true;
  _isWorkerPathAvailable = true;
  // An object that needs no path counts as reachable at once; one that does stays hidden under the
  // base rule until a path signal brings true.
  _isPathAvailable = !_outlineProvider.IsCheckPath();
  CheckOutline();
}

void OutlineHandler::CheckOutline() {
  const bool lit = _interactableTarget->IsLightAvailable();
  // A single failed condition hides the outline. The resources flag does not hide it, it only
  // picks the colour: with all else met, false gives red and true gives green.
  const bool shown = lit && _isPathAvailable && _outlineProvider.IsShowingOutline() && !_isTaskCreated &&
                     !_isDraged && _isWorkerAvailable && _isWorkerPathAvailable;
  if (!_outlineManager) return;
  if (shown)
    _outlineManager->Show(_outlineProvider, _isResourcesAvailable ? Effects::EOutlineType::Green : Effects::EOutlineType::Red);
  else
    _outlineManager->Hide(_outlineProvider);
}

void OutlineHandler::OnPathAviabilityChanged(bool flag) {
  if (flag == _isPathAvailable) return;
  // For an object that needs no path the flag stays true: a signal of false differs from it, gets
  // past the test above and is stored as true again.
  _isPathAvailable = _outlineProvider.IsCheckPath() ? flag : true;
  CheckOutline();
}

void OutlineHandler::OnResourcesAviabilityChanged(bool flag) {
  if (flag == _isResourcesAvailable) return;
  _isResourcesAvailable = flag;
  CheckOutline();
}

// No flag changes here, but a variant may read the stock itself in CheckOutline, as the building
// one does for the tool box.
void OutlineHandler::OnResourceChanged() { CheckOutline(); }

void OutlineHandler::OnPathChanged() {
  // For the Player type no way home is asked, and the flag keeps its last value, true from
  // Initialize.
  if (GetWorkerType() != EWorkerType::Player) _isWorkerPathAvailable = CheckWorkerPathAvailable();
  CheckOutline();
}

void OutlineHandler::OnStateChanged() { CheckOutline(); }

void OutlineHandler::OnInteractionFinished() {
  CheckOutline();
  // The base rule already hides an object with a task. This second step matters for variants whose
  // rule can show one in spite of it, such as a building with a tool box in the stock.
  if (_isTaskCreated && _outlineManager) _outlineManager->Hide(_outlineProvider);
}

void OutlineHandler::LightStatus() { CheckOutline(); }

void OutlineHandler::OnTaskCreated(Managers::TaskManager::ITaskTarget* target) {
  if (target != _taskTarget) return;
  _isTaskCreated = true;
  CheckOutline();
}

void OutlineHandler::OnTaskRemoved(Managers::TaskManager::ITaskTarget* target) {
  // The flag is cleared before the recount below, which may recompute the outline and would
  // otherwise still see the task. Tasks of other objects get as far as the recount too, with their
  // own target's worker type.
  if (target == _taskTarget) _isTaskCreated = false;
  if (target) CheckWorkerAvailable(target->GetWorkerType());
}

void OutlineHandler::OnWorkerCreated(EWorkerType worker) { CheckWorkerAvailable(worker); }
void OutlineHandler::OnWorkerBusy(EWorkerType worker) { CheckWorkerAvailable(worker); }
void OutlineHandler::OnWorkerFree(EWorkerType worker) { CheckWorkerAvailable(worker); }

void OutlineHandler::OnWorkerDraged(const WorkerDragedSignal&) {
  _isDraged = true;
  CheckOutline();
}

void OutlineHandler::OnWorkerDroped(const WorkerDropedSignal&) {
  _isDraged = false;
  CheckOutline();
}

void OutlineHandler::CheckWorkerAvailable(EWorkerType worker) {
  const EWorkerType type = GetWorkerType();
  // News of another worker type changes nothing here and causes no recompute; for the Player type
  // workers are not counted at all.
  if (type == EWorkerType::Player || worker != type) return;
  const int count = GetWorkerCount();
  // Without a worker manager the flag keeps its value, true from Initialize. The count comes from
  // the virtual GetWorkerCount, so with a WorkerCount of 2 the base asks for two workers, where a
  // variant may ask for one.
  if (_workerManager)
    _isWorkerAvailable = type == EWorkerType::Zarozido ? _workerManager->HasFreeWorkers(type, count)
                                                       : _workerManager->HasWorkers(type, count);
  CheckOutline();
}

EWorkerType OutlineHandler::GetWorkerType() const {
  const auto* settings = _balanceSettingsProvider.GetBalanceSettings();
  return settings ? settings->WorkerType : EWorkerType::Worker;
}

int OutlineHandler::GetWorkerCount() {
  const auto* settings = _balanceSettingsProvider.GetBalanceSettings();
  return settings ? settings->WorkerCount : 1;
}

// The availability handler's flag serves only while its IsCheckPathOnWayPoint is false. Otherwise
// the task manager is asked, and without one the way counts as open.
bool OutlineHandler::CheckWorkerPathAvailable() const {
  // The availability handler has tested this way (object to home) on this same change already.
  if (_aviabilityHandler && !_aviabilityHandler->IsCheckPathOnWayPoint()) return _aviabilityHandler->IsPathAvailable();
  return !_taskManager || _taskManager->CheckWorkerPathHomeAvailable(*_taskTarget);
}

}  // namespace Game::Entities::Interactable::Handlers
