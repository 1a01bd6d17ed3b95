/*
 * Brings one extra worker into the level when the additional-worker spell starts and takes it out
 * again after the spell stops. The start signal leads to AddWorker(), the stop signal through
 * StartRemoval() to the routine Remove(), which may wait over several frames before it ends in
 * Leave(). The worker and its house are kept as a raw pointer plus an object handle, and the
 * pointer is used only while the handle still finds its object.
 */
#include "rules/SpellManager/SpellAdditionalWorkerHandler.h"

#include "kernel/Async/AsyncManager.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Tasks/ITaskCancelProvider.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/EWorkerState.h"
#include "kernel/Workers/IWorker.h"
#include "kernel/Workers/IWorkerRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IWorkerProviderBuilding.h"

namespace Game::Managers::SpellManager {

using Entities::Enums::EWorkerState;
using Entities::Enums::EWorkerStateExtention;
using Entities::Enums::EWorkerType;
using Entities::Workers::IWorker;
using TaskManager::ETaskStatus;

// Also run on destruction, because the subscriptions and the removal routine hold this handler's
// address.
SpellAdditionalWorkerHandler::~SpellAdditionalWorkerHandler() { Dispose(); }

void SpellAdditionalWorkerHandler::Initialize() {
  _started = _c.SignalBus.Subscribe<Signals::SpellStartedSignal>([this](const Signals::SpellStartedSignal& signal) {
    if (signal.SpellType == ESpellType::AdditionalWorker) AddWorker();
  });
  _stopped = _c.SignalBus.Subscribe<Signals::SpellStopedSignal>([this](const Signals::SpellStopedSignal& signal) {
    if (signal.SpellType == ESpellType::AdditionalWorker) StartRemoval();
  });
}

void SpellAdditionalWorkerHandler::Dispose() {
  _started = {};
  _stopped = {};
  // A routine left waiting would resume in a handler that has been shut down. The extra worker
  // itself is not taken out here.
  _c.Async.StopRoutine(_removal);
  _removal = {};
  _isRemoving = false;
}

// The handle is tested, not the pointer: the pointer keeps its old value when the worker's object
// is destroyed.
IWorker* SpellAdditionalWorkerHandler::LiveWorker() const { return _workerObject ? _worker : nullptr; }

BuildingManager::Interfaces::IWorkerProviderBuilding* SpellAdditionalWorkerHandler::LiveBuilding() const {
  return _buildingObject ? _building : nullptr;
}

void SpellAdditionalWorkerHandler::AddWorker() {
  // Only one extra worker at a time: a second one would never be taken out again.
  if (LiveWorker()) {
    _c.Log.Warning("The extra worker of an earlier additional worker spell is still in the level; no other is made");
    return;
  }
  if (!_c.Workers) {
    _c.Log.Error("The level has no worker factory: the additional worker spell makes no worker");
    return;
  }
  // The house is looked up before the worker is made, so a level without one does not end up with
  // a worker that lives nowhere.
  auto* building = _c.Buildings ? _c.Buildings->GetBuildingForWorkerType(EWorkerType::Worker) : nullptr;
  if (!building) {
    _c.Log.Error("No building houses workers of type Worker: the additional worker spell makes no worker");
    return;
  }
  IWorker* worker = _c.Workers->CreateWorker(EWorkerType::Worker);
  if (!worker) {
    _c.Log.Error("The level has no template of a worker of type Worker: the additional worker spell makes no worker");
    return;
  }
  worker->GetSceneObject().SetPosition(building->GetSceneObject().Position());
  // Remembered before the registrations below, so IsAviability() already answers false while they
  // run.
  _worker = worker;
  _workerObject = &worker->GetSceneObject();
  _building = building;
  _buildingObject = &building->GetSceneObject();
  // The worker is made known to the level, then to its house, and then enters it; Leave() undoes
  // the registrations in the opposite order.
  _c.Workers->RegisterWorker(*worker);
  building->RegisteredWorker(*worker);
  building->WorkerEnter(*worker);
}

void SpellAdditionalWorkerHandler::StartRemoval() {
  // A second stop signal during the wait must not start a second routine for the same worker.
  if (_isRemoving || !LiveWorker()) return;
  // Set before the routine starts, because Leave() clears it: set afterwards, it would stay true
  // if the routine ran to its end within the call, and no later worker would be removed.
  _isRemoving = true;
  _removal = _c.Async.StartRoutine(Remove());
}

Engine::Routine SpellAdditionalWorkerHandler::Remove() {
  if (IWorker* worker = LiveWorker()) {
    // The task manager's answer is preferred; without a manager the worker's own current task is
    // used.
    auto task = _c.Tasks ? _c.Tasks->GetTaskForWorker(*worker) : worker->GetCurrentTask();
    if (task) {
      switch (task->GetStatus()) {
        case ETaskStatus::Pending:
        case ETaskStatus::Preparing:
        case ETaskStatus::WaitingOthers:
        case ETaskStatus::WaitingCancel:
          // An order not yet under way is called off.
          task->SetIgnoreCancel(false);
          // Orders are cancelled by their target, so a task without one cannot be called off here.
          // The result is not needed: if the cancel fails, the wait below covers it.
          if (auto* target = task->GetTarget(); target && _c.Tasks) _c.Tasks->TryCancelTask(*target, false);
          break;
        case ETaskStatus::Running:
        case ETaskStatus::Finished:
        case ETaskStatus::Cancelled:
          break;
      }
    }
    // Work under way is finished first; and a worker whose order could not be called off is still
    // on it, so it too leaves only once it is free (the order would otherwise keep a worker that is
    // gone).
    auto busy = [this] {
      // Looked up afresh on each check, since the worker may be destroyed during the wait; that
      // counts as not busy, and the routine goes on to Leave().
      IWorker* w = LiveWorker();
      return w && EWorkerStateExtention::IsBusy(w->GetWorkerState());
    };
    // A worker that is already free leaves without any wait.
    if (busy()) co_await Engine::While{busy};
  }
  Leave();
}

void SpellAdditionalWorkerHandler::Leave() {
  _isRemoving = false;
  _removal = {};
  // Both pointers are read before their handles are reset, as LiveWorker() and LiveBuilding()
  // return null afterwards.
  IWorker* worker = LiveWorker();
  _worker = nullptr;
  _workerObject.Reset();
  auto* building = LiveBuilding();
  _building = nullptr;
  _buildingObject.Reset();
  // Checked only after the fields are cleared, so a worker destroyed early still leaves the
  // handler ready for the next cast.
  if (!worker) return;
  if (building) building->UnregisteredWorker(*worker);
  if (_c.Workers) _c.Workers->RemoveWorker(*worker);
  // Out of sight at once; the object goes at the end of the frame.
  Engine::GameObject& object = worker->GetSceneObject();
  object.SetActive(false);
  _c.Async.DestroyObject(object);
}

}  // namespace Game::Managers::SpellManager
