/*
 * Throws out an object to be collected and waits until it is gone before counting towards the next
 * one. The inherited Enter makes the first throw; afterwards Tick hands over to TickSpot, which
 * either watches the thrown object or counts the cycle down, depending on _isResourceDrop.
 * DropResources ends the countdown and RestartWait begins it again, each telling the round bar.
 * Signals about created and removed tasks also reach that bar, to hide or show it while a task is
 * aimed at this object.
 */
#include "states/ResourceTapProviderState/ResourceTapProviderState.h"

#include <limits>

#include "kernel/Producers/ISpawnProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "objects/ResourceTap/ResourceTap.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Interactable::States {

namespace RB = UI::RoundBar::Signals;
namespace PB = UI::ProducingBar::Signals;
namespace TS = Managers::TaskManager::Signals;

// The throw's flight: a curve through a point above the middle of the drop, to the drop's end.
constexpr float FlightSeconds = 0.4f;

ResourceTapProviderState::ResourceTapProviderState(const Engine::ITime& time, Engine::ObjectBuilder& builder)
    : ResourceProviderState(time), _builder(builder) {}

// The flight is the thrown object's own tween: it ends with that object.
ResourceTapProviderState::~ResourceTapProviderState() = default;

void ResourceTapProviderState::Enter() {
  // Through the virtual DropResources this already throws the first object, so the stage normally
  // starts out watching and not counting.
  ResourceProviderState::Enter();
  auto* bus = _services.SignalBus;
  if (!bus || IsRefused()) return;
  bus->FireIfDeclared(PB::ProducingStopSignal{this});
  if (bus->IsDeclared<TS::TaskCreatedSignal>())
    _taskCreated = bus->Subscribe<TS::TaskCreatedSignal>([this](const TS::TaskCreatedSignal& signal) {
      // Both the task and its target can be null; OnTaskChanged takes null as not concerning this
      // object.
      auto* target = signal.Task ? signal.Task->GetTarget() : nullptr;
      OnTaskChanged(target ? &target->GetSceneObject() : nullptr, true);
    });
  if (bus->IsDeclared<TS::TaskRemovedSignal>())
    _taskRemoved = bus->Subscribe<TS::TaskRemovedSignal>([this](const TS::TaskRemovedSignal& signal) {
      auto* target = signal.Task ? signal.Task->GetTarget() : nullptr;
      OnTaskChanged(target ? &target->GetSceneObject() : nullptr, false);
    });
}

// Ends the task subscriptions made in Enter; the frost subscription belongs to the base and ends
// in Exit.
void ResourceTapProviderState::Dispose() {
  _taskCreated = {};
  _taskRemoved = {};
}

void ResourceTapProviderState::OnTaskChanged(Engine::GameObject* target, bool created) {
  Engine::GameObject* own = BaseState::GetGameObject()->Parent();
  // Tasks are compared with the parent, not with the state's own object. Testing the target for
  // null first keeps a parentless state from matching a task without a target.
  if (!target || target != own) return;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(RB::RestoreableTapHideSignal{created, this});
}

void ResourceTapProviderState::Tick() {
  if (IsRefused() || !IsGameplay()) return;
  TickSpot();
}

Interfaces::ISpawnProvider* ResourceTapProviderState::GetThrownOut() const {
  // _resource is a plain pointer into the thrown object, so the handle must be asked first; once
  // the object is destroyed the pointer must not be used.
  return _resourceObject.IsAlive() ? _resource : nullptr;
}

void ResourceTapProviderState::TickSpot() {
  if (_isResourceDrop) {
    Interfaces::ISpawnProvider* thrown = GetThrownOut();
    // Null also covers an object thrown without an ISpawnProvider: the wait for the next one then
    // starts on the following tick.
    if (!thrown || !thrown->IsAlive()) RestartWait();
    return;
  }
  // The clock runs just in this phase, so the time an object lies uncollected does not shorten the
  // next cycle.
  SetSecondsLeft(SecondsLeft() - FrameSeconds() * CurrentMultiplier());
  if (SecondsLeft() >= 0) return;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(RB::RestoreableTapStopSignal{this});
  DropResources();
}

void ResourceTapProviderState::RestartWait() {
  SetThrownOut(nullptr, nullptr);
  _isResourceDrop = false;
  SetSecondsLeft(CycleSeconds());
  if (auto* bus = _services.SignalBus)
    bus->FireIfDeclared(RB::RestoreableTapStartSignal{this, CycleSeconds(), -1, CurrentMultiplier()});
}

// The handle and the pointer are set together, because GetThrownOut judges the one by the other.
void ResourceTapProviderState::SetThrownOut(Engine::GameObject* object, Interfaces::ISpawnProvider* provider) {
  _resourceObject = object;
  _resource = provider;
}

// Returns null without a template, which the caller must check. The parent is used for creation
// alone; the object is then detached.
Engine::GameObject* ResourceTapProviderState::ThrowOut(Engine::Vec3 at, Engine::GameObject* parent) {
  const auto& prefab = ResourceDropSettings.ResourceTemplate;
  if (!prefab) return nullptr;
  Engine::GameObject& object = _builder.Instantiate(*prefab, parent, at);
  object.SetParent(nullptr);
  return &object;
}

// Replaces the inherited yield: the stock is not touched here, and the provided resources are
// handed to the thrown ResourceTap instead.
void ResourceTapProviderState::DropResources() {
  PlayClip(AudioSettings.Finish);
  Engine::GameObject* object = ThrowOut(GetStartResourceDropSettings(), BaseState::GetGameObject()->Parent());
  if (!object) return;
  auto* provider = object->Get<Interfaces::ISpawnProvider>();
  SetThrownOut(object, provider);
  if (auto* tap = object->Get<ResourceTap>()) {
    tap->SetOverrideIcon(ResourceDropSettings.OverrideIcon);
    tap->SetResourceStack(GetProvidedResources());
  }
  const Engine::Vec3 middle = (ResourceDropSettings.StartDropPosition + ResourceDropSettings.EndDropPosition) * 0.5f;
  // The lift is a quarter of the squared length of the middle offset. For a start of (0,0,0) and
  // an end of (4,0,0) the middle is (2,0,0), the lift 4/4 = 1, and the curve passes (2,1,0) from
  // the object. Doubling the distance makes the lift four times as high.
  const float lift = (middle.x * middle.x + middle.y * middle.y + middle.z * middle.z) / 4;
  const Engine::Vec3 top = BaseState::GetGameObject()->Position() + middle + Engine::Vec3{0, lift, 0};
  // Without a tween system the object simply stays at the start position.
  if (Tween::TweenSystem* tweens = _services.Tweens)
    _flight = Tween::PathPosition(*tweens, *object, {top, GetEndResourceDropSettings()}, FlightSeconds);
  // Reached when an object was really thrown; the early return above leaves the stage in its
  // counting phase.
  _isResourceDrop = true;
}

// Reports to the round bar in place of the producing bar, which Enter has stopped. While frozen
// the rate sent is 0.
void ResourceTapProviderState::SetSpeedMultiplier(float multiplier) {
  ApplyMultiplier(multiplier);
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(RB::RestoreableTapSpeedChangedSignal{this, CurrentMultiplier()});
}

float ResourceTapProviderState::GetLastTime() const { return std::numeric_limits<float>::max(); }

Engine::Vec3 ResourceTapProviderState::GetStartResourceDropSettings() const {
  return ResourceDropSettings.StartDropPosition + BaseState::GetGameObject()->Position();
}

Engine::Vec3 ResourceTapProviderState::GetEndResourceDropSettings() const {
  return ResourceDropSettings.EndDropPosition + BaseState::GetGameObject()->Position();
}

}  // namespace Game::Entities::Interactable::States
