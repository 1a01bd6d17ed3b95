/*
 * Runs the upgrade show as one routine: icon flight, dust, hops, then the callback. Since the
 * building or this effect may go away during a wait, the routine holds a handle to the building's
 * object and a token from the flights, and tests them after waiting. The task signals are sent on
 * landing and after the last hop.
 */
#include "effects/FXUpgradeBuilding/FXUpgradeBuilding.h"

#include <memory>

#include "effects/Common/EffectTweens.h"
#include "effects/FXDust/FXDustManager.h"
#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Path.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "rules/BoosterManager/Signals/FXUpgradeBuildingSignal.h"
#include "rules/BuildingManager/Interfaces/IBuilding.h"
#include "states/BaseState/BaseState.h"

namespace Game::FX {

using Managers::BoosterManager::Signals::FXUpgradeBuildingSignal;
using Managers::TaskManager::ETaskStatus;
using Managers::TaskManager::Task;

FXUpgradeBuilding::FXUpgradeBuilding(Services services) : _services(services), _flights(services.ResourcePool) {}

// The cast decides the path: a building gets the full show and this routine waits for it, anything
// else only gets its callback. An empty callback is allowed.
Engine::Routine FXUpgradeBuilding::Show(Managers::BoosterManager::IBoosterProvider& building,
                                        std::function<void()> callback) {
  if (auto* upgraded = dynamic_cast<Managers::BuildingManager::Interfaces::IBuilding*>(&building)) {
    co_await Show(*upgraded, std::move(callback));
  } else if (callback) {
    callback();
  }
}

Engine::Routine FXUpgradeBuilding::Show(Managers::BuildingManager::Interfaces::IBuilding& building,
                                        std::function<void()> callback) {
  Tween::TweenSystem& tweens = _services.Tweens;
  // Taken before the first wait. Later steps test this handle before they use `building`, which is
  // a plain reference and says nothing about the object's life.
  const Engine::Handle<Engine::GameObject> buildingObject(&building.GetSceneObject());
  // Read once, so the icon flies to where the building stood at the start even if it moves.
  const Engine::Vec3 target = building.GetSceneObject().Position();
  const Engine::Vec3 origin{0, 0, 0};
  FXDroppableResource& icon =
      _flights.Pool().Spawn({origin, {}, EDroppableResourceType::Mixed, "Build", nullptr, _services.UiIconLocator, nullptr});
  Engine::GameObject& object = icon.GetGameObject();
  object.SetLocalRotation(Engine::Quat::Identity());

  // The task only travels with the signals; a building that takes no orders has none.
  auto* taskTarget = dynamic_cast<Managers::TaskManager::ITaskTarget*>(&building);
  // Shared, because the landing callback and the end of the routine both report it, while the
  // signal carries only a raw pointer.
  std::shared_ptr<Task> task;
  if (taskTarget) task = std::make_shared<Task>(*taskTarget, std::vector<Entities::ResourceStack>{Entities::ResourceStack{}},
                                                TaskCreateTime, false, Managers::TaskManager::ETaskType::Sync);
  DI::SignalBus& bus = _services.SignalBus;
  auto report = [&bus, task](ETaskStatus status) {
    if (task) bus.Fire(FXUpgradeBuildingSignal{task.get(), status});
  };

  // The path bends through a point near the half-way mark: for a target at (8, 4, 0) that is (4,
  // 2, 0) plus a random offset.
  const Engine::Vec3 middle = (origin + target) * 0.5f + InsideSphere(_services.Random, FlightSpread);
  Tween::Sequence sequence = tweens.CreateSequence();
  // Swelling, shrinking back and flying take 0.5 + 0.5 + 1 = 2 s; the four hops add another 2 s.
  sequence.Append(ScaleTo(tweens, object, SwellScale, SwellSeconds))
      .Append(ScaleTo(tweens, object, 1.0f, SwellSeconds))
      .Append(Tween::PathPosition(tweens, object, {middle, target}, FlightSeconds));
  // Kept in the routine's frame and read after the waits, before `_services` is touched again.
  // Once it reads false the routine ends, with no Finished report and no callback.
  auto alive = _flights.Token();
  auto landed = _flights.Launch(icon, sequence, [report] { report(ETaskStatus::Running); });
  const bool* hasLanded = landed.get();
  co_await Engine::Until{[hasLanded] { return *hasLanded; }};
  if (!*alive) co_return;

  FXDustManager* dust = _services.FxDustManager;
  if (dust && buildingObject) dust->Show(*buildingObject.Get());
  // A building without a state controller, or in a state that is not a BaseState, does not jump,
  // but the wait still runs, so the timing stays the same.
  for (int hop = 0; hop < Hops; ++hop) {
    // Asked anew each hop: the building may have changed its state meanwhile.
    if (buildingObject)
      if (auto* controller = dynamic_cast<Entities::Interactable::IStateController*>(&building))
        if (auto* state = dynamic_cast<Entities::Interactable::States::BaseState*>(controller->GetCurrentState())) state->Jump();
    co_await Engine::Seconds{HopSeconds};
    if (!*alive) co_return;
  }
  // Matches the Show before the hops; both need the building's object to exist.
  if (dust && buildingObject) dust->Hide(*buildingObject.Get());
  report(ETaskStatus::Finished);
  // A building gone meanwhile takes no upgrade.
  if (callback && buildingObject) callback();
}

}  // namespace Game::FX
