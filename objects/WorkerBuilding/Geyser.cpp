/*
 * Moves a building between an idle state and a timed rest, driven by the cloud worker it creates.
 * The cloud is made at the start, or when an interaction finishes at state 0. Later, WorkerEnter
 * sets state 2 and starts the countdown, Update runs it down and tells the cloud to leave, and
 * WorkerExit returns to state 1. _boosterMultiplier scales both the cloud's speed and the
 * countdown.
 */
#include "objects/WorkerBuilding/Geyser.h"

#include <algorithm>

#include <fmt/format.h>

#include "kernel/BoosterManager/BoosterType.h"
#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Workers/EAIAnimationState.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IWorker.h"
#include "objects/WorkerBuilding/IProducingBarKey.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "workers/tasks/WorkerManager.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerFacade.h"

namespace Game::Entities::Interactable {

namespace Bars = UI::ProducingBar::Signals;
using Managers::BoosterManager::BoosterType;
using Managers::GameManager::GameState;

void Geyser::Load(Geyser& geyser, const Engine::FieldReader& fields) {
  MapEntity::Fields().Read(geyser, fields);
  StateController::Fields().Read(geyser, fields);
  // Settings absent from the fields keep the value the geyser already has.
  if (fields.Has("WorkerBuildingSettings"))
    geyser.WorkerBuildingSettings = Engine::Read<Settings::WorkerBuildingSettings>(fields.Nested("WorkerBuildingSettings"));
  geyser.WorkerType = fields.Enum("WorkerType", geyser.WorkerType, Workers::WorkerBindings::WorkerTypeNames());
}

void Geyser::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  // Either manager may be absent: Initialize then skips the registration, or CreateCloud makes
  // nothing.
  SetManagers(resolver.TryResolve<Managers::BuildingManager::BuildingManager>(),
              resolver.TryResolve<Managers::WorkerManager::WorkerManager>());
  if (!_barKey) _barKey = resolver.TryResolve<IProducingBarKey>();
}

void Geyser::Initialize() {
  StateController::Initialize();
  if (_buildingManager) _buildingManager->RegisterBuilding(*this);
  // A geyser starting beyond state 0 has skipped the interaction that would create its cloud.
  if (StartState > 0) CreateCloud();
}

void Geyser::CreateCloud() {
  if (!_workerManager) return;
  IWorker* cloud = _workerManager->CreateWorker(WorkerType);
  if (!cloud) return;
  // Without a game manager the state is Empty, so the cloud is created but not registered here.
  const GameState state = _gameManager ? _gameManager->GetCurrentState() : GameState::Empty;
  if (state == GameState::PreGameplay || state == GameState::BoosterApplying || state == GameState::Gameplay)
    _workerManager->RegisterWorker(*cloud);
  // The cloud is not in the list yet, so the list's size is its own index: 0 for the first one.
  // CreatedWorker relies on the same order for the name, giving Cloud0.
  cloud->GetSceneObject().SetPosition(GetWorkerPosition(static_cast<int>(_workers.size())));
  CreatedWorker(*cloud);
  WorkerEnter(*cloud);
  // The first exit only ends the geyser's start: the new cloud stays hidden inside.
  WorkerExit(*cloud);
}

void Geyser::CreatedWorker(IWorker& worker) {
  worker.GetSceneObject().SetName(fmt::format("Cloud{}", _workers.size()));
  _workers.push_back(&worker);
  // Hands on a booster factor that was stored before this cloud existed.
  if (auto* facade = dynamic_cast<Workers::WorkerFacade*>(&worker)) facade->SetSpeedMultiplier(_boosterMultiplier);
  worker.BuildingRegister(*this);
}

void Geyser::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  // Tested after the base class has handled the finish, so a state changed there counts. A finish
  // at another state adds no cloud.
  if (_currentState != 0) return;
  NextState();
  if (_signalBus)
    _signalBus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{Managers::BonusManager::BonusType::MultifunctionalHammer});
  CreateCloud();
}

void Geyser::WorkerEnter(IWorker& worker) {
  worker.WorkerEnter();
  // The flag is cleared in WorkerExit, so CreateCloud must call enter before exit; the other way
  // round, the enter would already start a rest.
  if (_isIgnoreInitial) return;
  SetState(2);
  const Settings::BalanceSettings* balance = CurrentBalanceSettings();
  // Read after SetState, so the settings are asked for in the new state. Without settings the rest
  // is 0 long: one Update takes it below 0 and the next sends the cloud out.
  _timeout = balance ? balance->InteractionTime : 0;
  IState* current = GetCurrentState();
  if (_signalBus)
    _signalBus->FireIfDeclared(Bars::ProducingStartSignal{current && _barKey ? _barKey->GetBarKey(*current) : nullptr, _timeout,
                                                _boosterMultiplier});
}

void Geyser::WorkerExit(IWorker&) {
  if (_isIgnoreInitial) {
    _isIgnoreInitial = false;
    return;
  }
  // The key is fetched before SetState(1), so the stop signal names the bar of the state that is
  // ending.
  IState* current = GetCurrentState();
  if (_signalBus) _signalBus->FireIfDeclared(Bars::ProducingStopSignal{current && _barKey ? _barKey->GetBarKey(*current) : nullptr});
  SetState(1);
}

void Geyser::Update() {
  MapEntity::Update();
  if (!IsLastState()) return;
  // The rest needs its cloud; a geyser authored to rest without one has nothing to count down.
  if (_workers.empty()) return;
  IWorker& cloud = *_workers.front();
  auto* facade = dynamic_cast<Workers::WorkerFacade*>(&cloud);
  // The appearing animation starts shortly before the exit, in the last 0.1 of the countdown; the
  // state check keeps it from being set again each frame.
  if (_timeout < 0.1f && facade &&
      facade->GetAnimationController().GetState() != Workers::EAIAnimationState::Appearing)
    facade->GetAnimationController().SetState(Workers::EAIAnimationState::Appearing);
  // Checked before this frame's time is taken off, so the exit comes one Update after the
  // countdown drops below 0. With a multiplier of 2, a timeout of 10 runs out in about 5 seconds
  // of scaled time.
  if (_timeout < 0) cloud.WorkerExit();
  // Scaled frame time, so the rest runs on while the game is paused.
  _timeout -= GetSceneObject().GetWorld().Time().DeltaTime() * _boosterMultiplier;
}

// With three states the last is number 2, the one WorkerEnter sets; Update counts down in no
// other.
bool Geyser::IsLastState() const { return !States.empty() && _currentState == GetStatesCount() - 1; }

bool Geyser::IsShowingHint() const { return !IsLastState() && StateController::IsShowingHint(); }

bool Geyser::IsAvailableBonus() { return StateController::IsAvailableBonus() && IsInteractable(); }

void Geyser::AppliedBooster(BoosterType boosterType, const std::vector<Managers::BoosterManager::BoosterArgument>& args) {
  StateController::AppliedBooster(boosterType, args);
  // Other boosters, or a first argument that is not a float, leave the factor alone. A new factor
  // affects a rest already under way from the next Update.
  if (boosterType == BoosterType::Acceleration && !args.empty())
    if (const float* factor = std::get_if<float>(&args[0])) _boosterMultiplier = *factor;
}

Engine::Vec3 Geyser::BuildingPosition() const { return Component::GetGameObject().Position(); }

std::vector<Engine::Vec3> Geyser::GetWorkerPositions() const {
  return WorkerBuildingSettings.StandPositions(BuildingPosition());
}

Engine::Vec3 Geyser::GetWorkerPosition(int number) const {
  return WorkerBuildingSettings.StandPosition(number, BuildingPosition());
}

// A worker that is not in the list gets the building's own position.
Engine::Vec3 Geyser::GetWorkerPosition(const IWorker& worker) const {
  auto it = std::find(_workers.begin(), _workers.end(), &worker);
  return it == _workers.end() ? BuildingPosition() : GetWorkerPosition(static_cast<int>(it - _workers.begin()));
}

}  // namespace Game::Entities::Interactable
