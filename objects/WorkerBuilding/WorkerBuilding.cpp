/*
 * Runs a house that makes, adopts and tracks workers of one kind. Initialize registers the
 * building, settles the cap and fills _workers, through RegisteredWorker for those found in the
 * scene and through MakeWorker and CreatedWorker for new ones. A worker's index in _workers is its
 * slot, which picks its stand position, while _workersInBuilding holds those inside now. A
 * finished upgrade sends one more worker down the same path. The managers must be set before
 * Initialize, which skips registration and worker making without them.
 */
#include "objects/WorkerBuilding/WorkerBuilding.h"

#include <algorithm>

#include <fmt/format.h>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/LevelRefusals.h"
#include "kernel/Workers/IWorker.h"
#include "objects/ResourceBuilding/IBuildingStateAccess.h"
#include "objects/WorkerIcon/Signals/WorkerComponentSignals.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "workers/tasks/WorkerManager.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Interactable {

namespace ComponentSignals = Components::Signals;
using Managers::BoosterManager::BoosterType;

void WorkerBuilding::Load(WorkerBuilding& building, const Engine::FieldReader& fields) {
  MapEntity::Fields().Read(building, fields);
  StateController::Fields().Read(building, fields);
  // Without the field, the settings already on the building stay as they are.
  if (fields.Has("WorkerBuildingSettings"))
    building.WorkerBuildingSettings = Engine::Read<Settings::WorkerBuildingSettings>(fields.Nested("WorkerBuildingSettings"));
  building.WorkerType = fields.Enum("WorkerType", building.WorkerType, Workers::WorkerBindings::WorkerTypeNames());
  building.MaximumState = fields.Int("MaximumState", building.MaximumState);
}

void WorkerBuilding::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  SetManagers(resolver.TryResolve<Managers::BuildingManager::BuildingManager>(),
              resolver.TryResolve<Managers::WorkerManager::WorkerManager>());
  // A state access set by hand earlier wins over the scope's. The two managers above are
  // overwritten in any case, even with null.
  if (!_stateAccess) _stateAccess = resolver.TryResolve<IBuildingStateAccess>();
  _levelRefusals = resolver.TryResolve<Managers::GameManager::LevelRefusals>();
}

bool WorkerBuilding::HasWorkerSignals() const {
  // A missing bus counts as missing signals, so a building that requires them is refused then too.
  return _signalBus && _signalBus->IsDeclared<ComponentSignals::WorkerCreatedSignal>() &&
         _signalBus->IsDeclared<ComponentSignals::WorkerEnterSignal>() &&
         _signalBus->IsDeclared<ComponentSignals::WorkerExitSignal>() &&
         _signalBus->IsDeclared<ComponentSignals::WorkerRemovedSignal>();
}

// Without a game manager the state is Empty, which no MakeWorker call here lists, so new workers
// are then not registered with the worker manager as they are made.
Managers::GameManager::GameState WorkerBuilding::CurrentGameState() const {
  return _gameManager ? _gameManager->GetCurrentState() : GameState::Empty;
}

void WorkerBuilding::Initialize() {
  // Every worker that comes or goes is told on the object's bus; finding the signals missing in the
  // middle of a registration would leave a worker half homed, so the building refuses here.
  if (IsWorkerSignalsRequired() && !HasWorkerSignals()) {
    Engine::GameObject& object = GetSceneObject();
    const std::string error = fmt::format(
        "WorkerBuilding: the object {} has no worker signals (its scope needs WorkerIconControllerInstaller); it is "
        "not built",
        object.Path());
    object.GetWorld().Log().Error(error);
    // No house, no workers: the level cannot be played.
    if (_levelRefusals) _levelRefusals->Refuse(error);
    // The building is not registered yet and has no workers, so there is nothing to undo before
    // the object goes.
    _isAlive = false;
    object.GetWorld().Destroy(object);
    return;
  }
  // 1. The registry may set the cap and the start number here.
  if (_buildingManager) _buildingManager->RegisterBuilding(*this);
  // 2. The cap, within the stages.
  UpdateState();
  // 3.
  StateController::Initialize();
  // 4. The icons follow a mirrored building; the start positions do not.
  if (IsReverseIcon()) WorkerBuildingSettings.ReverseIcon();
  // 5. Workers of the kind placed in the scene by hand become this building's, not entered.
  int adopted = 0;
  for (Workers::WorkerFacade* facade : GetSceneObject().GetWorld().FindAll<Workers::WorkerFacade>()) {
    if (facade->GetWorkerType() != WorkerType) continue;
    // Placed workers are registered whatever the game state, unlike those from MakeWorker. They
    // also take the first slots, so the made ones stand after them.
    if (_workerManager) _workerManager->RegisterWorker(*facade);
    RegisteredWorker(*facade);
    // Each adopted worker saves making one: with StartState 3 and one adopted, the loop below runs
    // for k = 2 and 1; with three adopted it makes none.
    ++adopted;
  }
  // 6. The start number decides how many workers there are at the start.
  for (int k = StartState - adopted; k >= 1; --k)
    MakeWorker({GameState::PreGameplay, GameState::BoosterApplying, GameState::Gameplay}, true);
  // 7.
  HideOtherStates();
}

// The current stage is not switched on here, only left alone. A stage without an object is
// skipped.
void WorkerBuilding::HideOtherStates() {
  for (int i = 0; i < GetStatesCount(); ++i)
    if (i != _currentState)
      if (Engine::GameObject* object = States[static_cast<size_t>(i)]->GetGameObject()) object->SetActive(false);
}

// The index is not range checked, so callers must keep it within the stages.
void WorkerBuilding::SetStateInteractable(int index, bool interactable) {
  if (_stateAccess) _stateAccess->SetInteractable(*States[static_cast<size_t>(index)], interactable);
}

void WorkerBuilding::UpdateState() {
  const int last = GetStatesCount() - 1;
  // With four stages last is 3, so a cap of 0 or 7 becomes 3; stages 0 to 2 then take orders and
  // stage 3 does not. The max keeps the cap from becoming -1 when there are no stages.
  if (MaximumState == 0 || MaximumState > last) MaximumState = std::max(last, 0);
  for (int i = 0; i < GetStatesCount(); ++i) SetStateInteractable(i, i < MaximumState);
}

// Also null without a worker manager, so callers must test the result before using it.
Workers::IWorker* WorkerBuilding::MakeWorker(std::initializer_list<GameState> registerIn, bool firstOfHero) {
  if (!_workerManager) return nullptr;
  IWorker* worker = _workerManager->CreateWorker(WorkerType);
  if (!worker) return nullptr;
  // Only the first hero comes from the MainHeroZarozido template; the building houses a MainHero.
  if (firstOfHero && WorkerType == Enums::EWorkerType::MainHeroZarozido) {
    // This has to follow CreateWorker, which needed the old type to find its template. The
    // building's own type changes too, so the next call asks for a MainHero.
    WorkerType = Enums::EWorkerType::MainHero;
    worker->SetWorkerType(Enums::EWorkerType::MainHero);
  }
  const GameState state = CurrentGameState();
  // In the other states the worker registers itself once play begins.
  if (std::find(registerIn.begin(), registerIn.end(), state) != registerIn.end()) _workerManager->RegisterWorker(*worker);
  // The worker is not in the list yet, so the count is the slot it is about to get: with two
  // workers present it stands on slot 2. After CreatedWorker the count would be one too high.
  worker->GetSceneObject().SetPosition(GetWorkerPosition(static_cast<int>(_workers.size())));
  CreatedWorker(*worker);
  return worker;
}

void WorkerBuilding::CreatedWorker(IWorker& worker) {
  RegisteredWorker(worker);
  WorkerEnter(worker);
  // RegisteredWorker has just added the worker at the end, hence the minus one.
  const int slot = static_cast<int>(_workers.size()) - 1;
  const auto* start = WorkerBuildingSettings.StartPositionOf(slot);
  if (!start) {
    // More workers than authored start positions (an upgrade beyond them): this one waits inside.
    GetSceneObject().GetWorld().Log().Warning(
        fmt::format("WorkerBuilding: the object {} has no start position for its worker {}; the worker starts inside",
                    GetSceneObject().Path(), slot));
    return;
  }
  // Even a worker that starts outside has been entered first, so listeners hear an enter and then
  // an exit.
  if (!start->InBuilding()) worker.WorkerExit();
}

void WorkerBuilding::GiveBoosterMultiplier(IWorker& worker) const {
  // Workers of another class keep their speed.
  if (auto* facade = dynamic_cast<Workers::WorkerFacade*>(&worker)) facade->SetSpeedMultiplier(_boosterMultiplier);
}

void WorkerBuilding::RegisteredWorker(IWorker& worker) {
  // Numbered by the count before the push, so the first is Worker0. The name stays when a removal
  // later shifts the slots.
  worker.GetSceneObject().SetName(fmt::format("Worker{}", _workers.size()));
  _workers.push_back(&worker);
  GiveBoosterMultiplier(worker);
  FireWorkerSignal<ComponentSignals::WorkerCreatedSignal>(worker);
  // Homing comes last: the worker is already listed, so a position lookup for it during this call
  // finds its slot.
  worker.BuildingRegister(*this);
}

void WorkerBuilding::UnregisteredWorker(IWorker& worker) {
  // Erasing closes the gap, so later workers move down a slot and their stand positions change:
  // when slot 0 of three leaves, the former slot 2 answers as slot 1.
  if (auto it = std::find(_workers.begin(), _workers.end(), &worker); it != _workers.end()) _workers.erase(it);
  if (auto it = std::find(_workersInBuilding.begin(), _workersInBuilding.end(), &worker); it != _workersInBuilding.end())
    _workersInBuilding.erase(it);
  // Fires even when the worker was in neither list.
  FireWorkerSignal<ComponentSignals::WorkerRemovedSignal>(worker);
}

void WorkerBuilding::AddInside(IWorker& worker) {
  // An upgrade's worker is entered twice, in CreatedWorker and again in OnInteractionFinished;
  // without this test it would count as two inside.
  if (std::find(_workersInBuilding.begin(), _workersInBuilding.end(), &worker) == _workersInBuilding.end())
    _workersInBuilding.push_back(&worker);
}

void WorkerBuilding::WorkerEnter(IWorker& worker) {
  AddInside(worker);
  // The list is updated before the worker and the listeners are told, so a count they read already
  // includes it.
  worker.WorkerEnter();
  FireWorkerSignal<ComponentSignals::WorkerEnterSignal>(worker);
}

void WorkerBuilding::WorkerExit(IWorker& worker) {
  // Does nothing for a worker that is not listed, though the signal still fires. The worker's own
  // WorkerExit must not be called from here, since that is what calls this method.
  std::erase(_workersInBuilding, &worker);
  FireWorkerSignal<ComponentSignals::WorkerExitSignal>(worker);
}

// --- the cap and its queries ---------------------------------------------------------------------

bool WorkerBuilding::IsInteractable() const {
  return StateController::IsInteractable() && _currentState < MaximumState;
}

bool WorkerBuilding::IsLastState() const { return _currentState == MaximumState; }

bool WorkerBuilding::IsShowingHint() const { return !IsLastState() && StateController::IsShowingHint(); }

bool WorkerBuilding::IsAvailableBonus() { return StateController::IsAvailableBonus() && IsInteractable(); }

// The cap is not tested in this body; the booster path below tests it before calling.
// CreatedWorker may already have let the new worker out, which is why it is entered again at the
// end.
void WorkerBuilding::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  NextState();
  // A worker made by an upgrade always ends inside, whatever its start position says.
  if (IWorker* worker = MakeWorker({GameState::BoosterApplying, GameState::Gameplay}, false)) WorkerEnter(*worker);
}

void WorkerBuilding::AppliedBooster(BoosterType boosterType,
                                    const std::vector<Managers::BoosterManager::BoosterArgument>& args) {
  StateController::AppliedBooster(boosterType, args);
  if (boosterType == BoosterType::UpgradeBuildings) {
    // At the cap the booster adds neither a stage nor a worker.
    if (!IsLastState()) OnInteractionFinished(1);
  } else if (boosterType == BoosterType::Acceleration) {
    // Workers registered from now on; the booster speeds up those already here itself.
    if (!args.empty())
      if (const float* factor = std::get_if<float>(&args[0])) _boosterMultiplier = *factor;
  }
}

// --- positions -----------------------------------------------------------------------------------

Engine::Vec3 WorkerBuilding::BuildingPosition() const { return Component::GetGameObject().Position(); }

std::vector<Engine::Vec3> WorkerBuilding::GetWorkerPositions() const {
  return WorkerBuildingSettings.StandPositions(BuildingPosition());
}

Engine::Vec3 WorkerBuilding::GetWorkerPosition(int number) const {
  return WorkerBuildingSettings.StandPosition(number, BuildingPosition());
}

Engine::Vec3 WorkerBuilding::GetWorkerPosition(const IWorker& worker) const {
  auto it = std::find(_workers.begin(), _workers.end(), &worker);
  // A worker that is not this building's gets the building's own position.
  if (it == _workers.end()) return BuildingPosition();
  return GetWorkerPosition(static_cast<int>(it - _workers.begin()));
}

std::vector<Engine::Vec3> WorkerBuilding::GetPositionWorkerIcons() const {
  std::vector<Engine::Vec3> positions;
  const Engine::Vec3 at = BuildingPosition();
  // The offsets may have been mirrored by Initialize, so a mirrored building gives different
  // positions before and after it.
  for (const Engine::Vec3& icon : WorkerBuildingSettings.WorkerIcons) positions.push_back(icon + at);
  return positions;
}

Engine::Vec3 WorkerBuilding::GetPositionWorkerIcon(int number) const {
  const auto& icons = WorkerBuildingSettings.WorkerIcons;
  // With two icons, 0 and 1 give their own places, while -1 or 2 falls back to the building's
  // position.
  if (number < 0 || static_cast<size_t>(number) >= icons.size()) return BuildingPosition();
  return icons[static_cast<size_t>(number)] + BuildingPosition();
}

// Reads the object's own scale only, so a mirrored parent does not count.
bool WorkerBuilding::IsReverseIcon() const { return Component::GetGameObject().LocalScale().x < 0; }

}  // namespace Game::Entities::Interactable
