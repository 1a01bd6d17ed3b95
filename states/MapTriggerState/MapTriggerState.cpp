/*
 * Lowers parts of the map at PreGameplay and brings them back through a routine that starts on
 * entry. Construct checks the two authored lists and picks a random source, Init ties HideZones to
 * the game state signal, and Enter starts ShowZones. Both halves shift by HiddenDepth from
 * wherever a part stands, so they have to mirror each other: a part that is lowered once must be
 * raised once, and a worker, which is not lowered, must not be raised either.
 */
#include "states/MapTriggerState/MapTriggerState.h"

#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IWorkedState.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Workers/IWorker.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "rules/GoalManager/Signals/GoalBehindMapSignal.h"
#include "states/BaseState/StateRefusal.h"

namespace Game::Entities::Interactable::States {

namespace {

// How far below their place the hidden parts wait, and the longest pause between two of them
// rising.
constexpr float HiddenDepth = 50;
constexpr float MostStagger = 0.2f;

Engine::Vec3 Raised(Engine::Vec3 at, float by) { return {at.x, at.y + by, at.z}; }

Workers::IWorker* WorkerOf(Engine::GameObject& object) { return object.Get<Workers::IWorker>(); }

bool IsCloud(Engine::GameObject& object) {
  auto* worker = WorkerOf(object);
  return worker && worker->GetWorkerType() == Enums::EWorkerType::Cloud;
}

// A fresh look at where the object's current stage stands, after it moved.
void ReinitStage(Engine::GameObject& object) {
  // An object without a controller, a controller without a current stage and a stage that is no
  // IWorkedState all end as null here and are passed over.
  auto* controller = object.Get<StateController>();
  if (auto* stage = controller ? dynamic_cast<IWorkedState*>(controller->GetCurrentState()) : nullptr)
    stage->ReinitPosition();
}

}  // namespace

// Defined here, where SeededRandom is a complete type: the header only declares it, and destroying
// the unique_ptr needs the whole type.
MapTriggerState::MapTriggerState() = default;
MapTriggerState::~MapTriggerState() = default;

void MapTriggerState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _random = resolver.TryResolve<Engine::IRandom>();
  // With no shared generator bound, the state owns one, so ShowZones can use _random without a
  // check. _random then points into _ownRandom.
  if (!_random) {
    _ownRandom = std::make_unique<Engine::SeededRandom>();
    _random = _ownRandom.get();
  }
  for (const auto* list : {&HiddenZones, &ObjectsInHiddenZone})
    for (const auto& entry : *list)
      if (!entry) {
        RefuseObject(*this, resolver, "MapTriggerState", list == &HiddenZones ? "HiddenZones" : "ObjectsInHiddenZone",
                     "names an object the level does not have", _refusal);
        // One missing entry empties both lists, so hiding and showing would find nothing to move.
        HiddenZones.clear();
        ObjectsInHiddenZone.clear();
        return;
      }
}

void MapTriggerState::Init() {
  BaseState::Init();
  Listen<Managers::GameManager::Signals::GameStateChangedSignal>(
      [this](const Managers::GameManager::Signals::GameStateChangedSignal& signal) {
        if (signal.NewGameState == Managers::GameManager::GameState::PreGameplay) HideZones();
      });
}

// A zone at height 3 goes to -47 here, and ShowZones later adds the 50 back. ReinitStage comes
// after the move because it has the stage look at the new place.
void MapTriggerState::HideZones() {
  for (auto& zone : HiddenZones)
    if (zone) zone->SetPosition(Raised(zone->Position(), -HiddenDepth));
  for (auto& handle : ObjectsInHiddenZone) {
    Engine::GameObject* object = handle.Get();
    if (!object) continue;
    if (!WorkerOf(*object)) object->SetPosition(Raised(object->Position(), -HiddenDepth));
    object->SetActive(false);
    ReinitStage(*object);
  }
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(Managers::GoalManager::Signals::GoalBehindMapSignal{});
}

void MapTriggerState::Enter() {
  BaseState::Enter();
  // The rise spans many frames, so Enter does not wait for it; IsRaised turns true only at the
  // routine's last step.
  Component::GetGameObject().GetWorld().Routines().Start(ShowZones(), this);
}

Engine::Routine MapTriggerState::ShowZones() {
  for (auto& zone : HiddenZones) {
    co_await Engine::Seconds{_random->RangeFloat(0, MostStagger)};
    // Read after the pause, since the object may have gone meanwhile. The tween is not awaited, so
    // the rises overlap: three zones have all started within 0.6 seconds.
    Engine::GameObject* object = zone.Get();
    if (!object || !_services.Tweens) continue;
    Tween::ToVec3(*_services.Tweens, *object, &Engine::GameObject::Position, &Engine::GameObject::SetPosition,
                  Raised(object->Position(), HiddenDepth), ZoneShowTime);
  }
  // Counted from the last zone's start, so the earlier ones have had their full time too.
  co_await Engine::Seconds{ZoneShowTime};
  for (auto& handle : ObjectsInHiddenZone) {
    if (!handle || IsCloud(*handle)) continue;
    co_await Engine::Seconds{_random->RangeFloat(0, MostStagger)};
    // Fetched again, because the check above was made before the pause.
    Engine::GameObject* object = handle.Get();
    if (!object) continue;
    if (!WorkerOf(*object)) object->SetPosition(Raised(object->Position(), HiddenDepth));
    object->SetActive(true);
    ReinitStage(*object);
    co_await Engine::EndOfFrame{};
    if (handle) PlayEffect(FXSettings.OnStarted, handle->Position(), 0);
  }
  // By now the objects, apart from the clouds, are active and at their final height, so listeners
  // to these signals meet the finished map.
  co_await Engine::EndOfFrame{};
  if (auto* bus = _services.SignalBus) {
    bus->FireIfDeclared(Managers::PathService::Signals::PathChangedSignal{});
    bus->FireIfDeclared(Managers::GoalManager::Signals::GoalBehindMapSignal{});
  }
  for (auto& handle : ObjectsInHiddenZone) {
    if (!handle || !IsCloud(*handle)) continue;
    handle->SetActive(true);
    PlayEffect(FXSettings.OnStarted, handle->Position(), 0);
  }
  _isRaised = true;
}

}  // namespace Game::Entities::Interactable::States
