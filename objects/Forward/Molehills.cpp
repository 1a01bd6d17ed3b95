/*
 * Runs a cycle in which one mole is up while the other waits underground. Initialize cuts the
 * stages down to tap stages, pairs the first two with waypoints and blocks the hole of the mole
 * that is up. OnInteractionStarted loads a countdown, Update runs it down and calls
 * OnInteractionFinished, and NextState then frees the hole, hides the mole and leads to
 * ShowCurrentMole, at once or after a delay. _currentState picks both the mole and its hole, so
 * NextState must detach before it moves the index, and ShowCurrentMole attaches afterwards.
 */
#include "objects/Forward/Molehills.h"

#include <algorithm>
#include <cmath>

#include "kernel/Interactable/IWorkedState.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/InputHandler/ITapableState.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Interactable {

namespace {

// A null state gives false, so callers may pass GetCurrentState() unchecked; Worked below likewise
// gives null for null.
bool IsTapStage(IState* state) { return dynamic_cast<Interfaces::ITapableState*>(state) != nullptr; }

IWorkedState* Worked(IState* state) { return dynamic_cast<IWorkedState*>(state); }

float Distance(Engine::Vec3 a, Engine::Vec3 b) {
  const Engine::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

const Engine::FieldTable<Molehills>& Molehills::Fields() {
  static const Engine::FieldTable<Molehills> table{{"DelayMoleUnderground", &Molehills::DelayMoleUnderground}};
  return table;
}

void Molehills::Construct(DI::Resolver& resolver) {
  StateController::Construct(resolver);
  _tweens = resolver.TryResolve<Tween::TweenSystem>();
}

// Ends the object, so Initialize returns straight after calling it and pairs no holes.
void Molehills::Refuse(const std::string& why) {
  GetSceneObject().GetWorld().Log().Error("Molehills: the object " + GetSceneObject().Path() + " " + why +
                                          "; it is not built");
  SafeDestroy();
}

void Molehills::Initialize() {
  // The holes are read before the facade enters a stage: a scenery stage entered first may detach
  // the object from its waypoint.
  std::vector<Managers::PathService::WayPoint*> points;
  if (_pathGraph) points = _pathGraph->GetWayPoints(GetSceneObject());
  StateController::Initialize();
  // Only the tap stages are moles; anything else stays as scenery.
  IState* entered = GetCurrentState();
  std::vector<IState*> moles;
  for (IState* state : States) {
    if (IsTapStage(state)) {
      moles.push_back(state);
    } else if (Engine::GameObject* object = state->GetGameObject()) {
      object->SetActive(true);
    }
  }
  if (moles.size() < 2) return Refuse("has fewer than two TapableState stages");
  if (points.size() < 2) return Refuse("is attached to fewer than two waypoints");
  States = std::move(moles);
  // The index is looked up again because filtering shifts it: with scenery, mole A, mole B and A
  // entered, A moves from index 1 to 0.
  auto kept = std::find(States.begin(), States.end(), entered);
  if (kept == States.end()) {
    // The stage entered by the facade was scenery: the first mole comes up instead.
    _currentState = 0;
    if (Engine::GameObject* object = States[0]->GetGameObject()) object->SetActive(true);
    States[0]->Enter();
  } else {
    _currentState = static_cast<int>(kept - States.begin());
  }
  // Each mole owns the hole nearer to it.
  const Engine::Vec3 first = points[0]->GetGameObject().Position();
  auto* mole0 = States[0]->GetGameObject();
  auto* mole1 = States[1]->GetGameObject();
  // Measuring the first waypoint is enough, as the other mole takes what is left. With mole 0 at 4
  // and mole 1 at 1 from it, 4 < 1 fails and the pair is swapped. A mole without an object keeps
  // the listed order.
  const bool straight = !mole0 || !mole1 || Distance(first, mole0->Position()) < Distance(first, mole1->Position());
  _wayPoints = straight ? std::array{points[0], points[1]} : std::array{points[1], points[0]};
  // Both holes are freed first, since the object arrives attached to both and just the hole of the
  // mole that is up may stay blocked.
  DetachFromPath(_wayPoints[0]);
  DetachFromPath(_wayPoints[1]);
  AttachToPath(GetMoleWayPoint(_currentState));
  for (IState* state : States)
    if (auto* worked = Worked(state)) worked->SetPathAttached(false);
  if (auto* worked = Worked(GetCurrentState())) worked->SetPathAttached(true);
}

void Molehills::AttachToPath(Managers::PathService::WayPoint* wayPoint) {
  if (!wayPoint || !_pathGraph) return;
  _pathGraph->ToggleSceneObjectAttachment(*wayPoint, GetSceneObject(), true);
  // Orders and availability follow the mole that is up.
  _wayPoint = wayPoint;
}

// Leaves _wayPoint as it was, so between turns it still names the hole last attached.
void Molehills::DetachFromPath(Managers::PathService::WayPoint* wayPoint) {
  if (wayPoint && _pathGraph) _pathGraph->ToggleSceneObjectAttachment(*wayPoint, GetSceneObject(), false);
}

void Molehills::OnInteractionStarted() {
  IState* current = GetCurrentState();
  auto* worked = Worked(current);
  // A second start during work is ignored; otherwise it would reload the countdown and prolong the
  // work.
  if (!IsTapStage(current) || !worked || worked->IsInteractaion()) return;
  StateController::OnInteractionStarted();
  const auto* settings = CurrentBalanceSettings();
  // Without balance settings the countdown starts at 0, so the next Update with a positive frame
  // time finishes the work.
  _timerInteraction = settings ? settings->InteractionTime : 0;
}

void Molehills::Update() {
  StateController::Update();
  if (!_isAlive) return;
  IState* current = GetCurrentState();
  auto* worked = Worked(current);
  if (!IsTapStage(current) || !worked || !worked->IsInteractaion()) return;
  _timerInteraction -= GetSceneObject().GetWorld().Time().DeltaTime();
  // The test is strict: 1 second in frames of 0.25 stands at exactly 0 after four frames and
  // finishes on the fifth.
  if (_timerInteraction < 0) OnInteractionFinished(1);
}

void Molehills::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  NextState();
}

void Molehills::NextState() {
  if (States.empty() || !_isAlive) return;
  DetachFromPath(GetMoleWayPoint(_currentState));
  if (IState* current = GetCurrentState()) {
    current->Exit();
    if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(false);
  }
  // Wraps round, so with two moles index 1 goes to (1 + 1) % 2 = 0. From here the current state is
  // the mole still underground.
  _currentState = (_currentState + 1) % GetStatesCount();
  // A swap still pending is dropped, so that a further step during the delay restarts the wait
  // instead of bringing a mole up twice.
  _swap.Kill();
  if (!_tweens) {
    ShowCurrentMole();
    return;
  }
  _swap = _tweens->CreateSequence();
  // The delayed swap reaches into this object: it dies with it.
  _swap.SetTarget(Engine::Handle<Engine::Object>(&GetSceneObject()));
  _swap.AppendInterval(DelayMoleUnderground);
  _swap.AppendCallback([this] { ShowCurrentMole(); });
}

void Molehills::ShowCurrentMole() {
  IState* current = GetCurrentState();
  // Checked again because the object may have ended during the delay.
  if (!current || !_isAlive) return;
  if (Engine::GameObject* object = current->GetGameObject()) object->SetActive(true);
  current->Enter();
  AttachToPath(GetMoleWayPoint(_currentState));
}


}  // namespace Game::Entities::Interactable
