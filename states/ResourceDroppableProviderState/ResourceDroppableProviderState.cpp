/*
 * Alternates between two phases, told apart by _isResourceDrop: counting down to a drop, and
 * waiting until the dropped object is gone. Both need an available path home, and the countdown
 * also drives the foundation's progress. DropResources creates the object, hands it the running
 * spell and remembers it through a handle, which Tick later checks to begin the next cycle.
 * Construct sets _unbuilt when the controller or the template is missing, and Tick and
 * DropResources then do nothing useful with the stage. Exit settles an object that is still lying
 * there.
 */
#include "states/ResourceDroppableProviderState/ResourceDroppableProviderState.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "objects/AviabilityHandler/BuildingPathAviabilityHandler.h"
#include "objects/Droppable/DroppableResource.h"
#include "objects/Foundation/Foundation.h"
#include "objects/Interactable/StateController.h"
#include "objects/ProducingBuilding/ProducingBuildingStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "states/BaseState/StateRefusal.h"
#include "states/BaseState/ToolBoxHint.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable::States {

namespace PB = UI::ProducingBar::Signals;
namespace Spells = Managers::SpellManager::Signals;
using Managers::BoosterManager::BoosterArgument;
using Managers::BoosterManager::BoosterType;
using Managers::SpellManager::ESpellType;

ResourceDroppableProviderState::ResourceDroppableProviderState(const Engine::ITime& time, Engine::ObjectBuilder& builder)
    : ResourceProviderState(time), _builder(builder) {}

void ResourceDroppableProviderState::Construct(DI::Resolver& resolver) {
  ResourceProviderState::Construct(resolver);
  _taskManager = resolver.TryResolve<Managers::TaskManager::TaskManager>();
  _buildingPathAviabilityHandler = resolver.TryResolve<Handlers::BuildingPathAviabilityHandler>();
  // The cast gives null both for a missing controller and for one of another kind; either way the
  // stage is marked unbuilt, since the foundation is reached through this pointer.
  _stateController = dynamic_cast<ProducingBuildingStateController*>(resolver.TryResolve<StateController>());
  Engine::GameObject& object = Component::GetGameObject();
  if (!_stateController) {
    _unbuilt = true;
    object.GetWorld().Log().Error(fmt::format("You have wrong type of state controller on object {}/{}",
                                              object.Parent() ? object.Parent()->Name() : std::string("-"),
                                              object.Name()));
    return;
  }
  // DropResources dereferences the template without a check of its own and relies on _unbuilt
  // being set here.
  if (!ResourceDropSettings.ResourceTemplate) {
    _unbuilt = true;
    RefuseObject(*this, resolver, "ResourceDroppableProviderState", "ResourceDropSettings.ResourceTemplate",
                 "a timed dropper needs the template of what it drops", _refusal);
    return;
  }
  // Whatever spell runs, a new drop gets it; the subscriptions end with the state.
  if (auto* bus = _services.SignalBus) {
    if (bus->IsDeclared<Spells::SpellStartedSignal>())
      _spellStarted = bus->Subscribe<Spells::SpellStartedSignal>([this](const Spells::SpellStartedSignal& signal) {
        // The signal is copied because later drops need its type and value. A newly started spell
        // replaces the copy, while a stop clears just the flag, which ApplySpell tests first.
        _isAdditionalDrop = true;
        _spellSignal = signal;
      });
    if (bus->IsDeclared<Spells::SpellStopedSignal>())
      _spellStoped = bus->Subscribe<Spells::SpellStopedSignal>([this] { _isAdditionalDrop = false; });
  }
}

void ResourceDroppableProviderState::Enter() {
  ResourceProviderState::Enter();
  // The inherited Enter has just announced a producing bar; this takes it down again, as progress
  // is shown on the foundation instead.
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(PB::ProducingStopSignal{this});
}

// A missing handler counts as no path, so the stage neither counts nor starts a new cycle.
bool ResourceDroppableProviderState::IsPathHome() const {
  return _buildingPathAviabilityHandler && _buildingPathAviabilityHandler->IsPathAvailable();
}

// Resolved through the handle on each call, since the object can be destroyed between ticks. Null
// means it is gone or carries no DroppableResource.
DroppableResource* ResourceDroppableProviderState::DroppedResource() const {
  Engine::GameObject* object = _resource.Get();
  return object ? object->Get<DroppableResource>() : nullptr;
}

void ResourceDroppableProviderState::SetFoundationProgress(float progress) {
  if (!_stateController) return;
  if (Entities::Foundation* foundation = _stateController->GetFoundation()) foundation->SetProgress(progress);
}

void ResourceDroppableProviderState::Tick() {
  if (_unbuilt || IsRefused() || !IsGameplay()) return;
  if (_isResourceDrop) {
    DroppableResource* dropped = DroppedResource();
    // The next countdown begins here and not at the drop: with a 10 s cycle and an object that
    // takes 30 s to work away, drops are about 40 s apart. If the path is blocked at that moment,
    // the old handle is kept and the test repeats on the next tick.
    if ((!dropped || !dropped->IsAlive()) && IsPathHome()) {
      _resource = {};
      _isResourceDrop = false;
      SetSecondsLeft(CycleSeconds());
      SetFoundationProgress(0);
    }
    return;
  }
  if (!IsPathHome()) return;
  SetSecondsLeft(SecondsLeft() - FrameSeconds() * CurrentMultiplier());
  // With a 10 s cycle and 4 s left the progress is 1 - 4/10 = 0.6. The test on the cycle avoids a
  // division by zero.
  SetFoundationProgress(CycleSeconds() > 0 ? 1 - SecondsLeft() / CycleSeconds() : 1);
  // The test is strict, so an object frozen with the clock at exactly 0 drops nothing until its
  // rate rises again.
  if (SecondsLeft() < 0) DropResources();
}

// Replaces the inherited yield: nothing goes into the stock here, an object is put into the world
// instead. Restart is empty in this class, so the clock is reset in Tick once that object is gone.
void ResourceDroppableProviderState::DropResources() {
  if (_isFirstIgnore) {
    // The producer's entry yields at once; this stage drops its first object on its first tick.
    _isFirstIgnore = false;
    return;
  }
  if (_unbuilt) return;
  SetFoundationProgress(0);
  PlayClip(AudioSettings.Special1);
  Engine::GameObject& object = _builder.Instantiate(*ResourceDropSettings.ResourceTemplate, Component::GetGameObject().Parent(),
                                                    GetEndResourceDropSettings());
  // Detached from the building's parent and set to unit scale, so the object no longer hangs on
  // the hierarchy it was created in.
  object.SetParent(nullptr);
  object.SetLocalScale({1, 1, 1});
  ApplySpell(object);
  _resource = Engine::Handle<Engine::GameObject>(&object);
  if (auto* dropped = object.Get<DroppableResource>()) {
    // Any task already aimed at the new object is cancelled before it looks for its waypoint.
    if (_taskManager) _taskManager->TryForceCancelTask(*dropped);
    dropped->LastFindWayPoint();
  }
  // Set even when the object has no DroppableResource; DroppedResource then returns null and Tick
  // goes on to a new cycle as soon as the path is available.
  _isResourceDrop = true;
}

// Passes the remembered spell to the first booster provider found on the object or its children;
// without a running spell or a provider nothing happens.
void ResourceDroppableProviderState::ApplySpell(Engine::GameObject& dropped) {
  if (!_isAdditionalDrop || !_spellSignal) return;
  auto* state = dropped.GetInChildren<Managers::BoosterManager::IBoosterProvider>(true);
  if (!state) return;
  if (_spellSignal->SpellType == ESpellType::AdditionalResources) {
    // The fraction is cut off, not rounded: a value of 2.7 gives 2 each of food, gold and wood.
    const int count = static_cast<int>(std::trunc(_spellSignal->Value));
    std::vector<BoosterArgument> stacks{ResourceStack{count, Enums::EResourceType::Food, Enums::EResourceEffectType::Food},
                                        ResourceStack{count, Enums::EResourceType::Gold, Enums::EResourceEffectType::Gold},
                                        ResourceStack{count, Enums::EResourceType::Wood, Enums::EResourceEffectType::Wood}};
    state->AppliedBooster(BoosterType::StartPack, stacks);
  } else if (_spellSignal->SpellType == ESpellType::Acceleration) {
    state->AppliedBooster(BoosterType::Acceleration, {_spellSignal->Value});
  }
}

void ResourceDroppableProviderState::Exit() {
  // The leftover object loses its task before it is moved to its next state, so no worker keeps a
  // task on a stage it has left.
  if (DroppableResource* dropped = DroppedResource()) {
    if (_taskManager) _taskManager->TryForceCancelTask(*dropped);
    dropped->NextState();
  }
  ResourceProviderState::Exit();
}

// Sends no bar signal, unlike the inherited version, because Enter has stopped the bar.
void ResourceDroppableProviderState::SetSpeedMultiplier(float multiplier) { ApplyMultiplier(multiplier); }

void ResourceDroppableProviderState::OnHintShown(UI::IUIHint& hint) {
  ShowToolBoxCostHint(BalanceSettings.get(), GetHintPosition(UI::EHintPositionType::Up), _services.ResourceManager, hint);
}

float ResourceDroppableProviderState::GetLastTime() const { return std::numeric_limits<float>::max(); }

Engine::Vec3 ResourceDroppableProviderState::GetStartResourceDropSettings() const {
  return ResourceDropSettings.StartDropPosition + BaseState::GetGameObject()->Position();
}

// The foundation's position wins; the authored end offset, taken from this object's own position,
// serves when there is no controller or foundation.
Engine::Vec3 ResourceDroppableProviderState::GetEndResourceDropSettings() const {
  if (_stateController)
    if (Entities::Foundation* foundation = _stateController->GetFoundation())
      return foundation->GetGameObject().Position();
  return ResourceDropSettings.EndDropPosition + BaseState::GetGameObject()->Position();
}

}  // namespace Game::Entities::Interactable::States
