/*
 * Yields resources on a clock that runs during gameplay, and is the base of the other timed
 * producers. Enter yields once and starts the cycle; Tick counts it down by the frame time
 * multiplied by the rate in force, then yields and restarts. DropResources, Restart and
 * SetSpeedMultiplier are virtual, so a subclass can change what a yield is or which bar hears of
 * it while the clock and frost handling stay here. The requested rate is kept apart from the rate
 * in force, so frost can stop the clock without losing it.
 */
#include "states/ResourceProviderState/ResourceProviderState.h"

#include <fmt/format.h>

#include <limits>
#include <string>

#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Interactable/IPathController.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "platform/core/Time.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"

namespace Game::Entities::Interactable::States {

namespace PB = UI::ProducingBar::Signals;
using Managers::BoosterManager::BoosterArgument;
using Managers::BoosterManager::BoosterType;

ResourceProviderState::ResourceProviderState(const Engine::ITime& time) : _time(time) {}

float ResourceProviderState::FrameSeconds() const { return _time.DeltaTime(); }

void ResourceProviderState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  _gameManager = resolver.TryResolve<Managers::GameManager::IGameManager>();
  if (CycleSeconds() > 0) return;
  // A cycle of 0 s or less would yield every frame. The content builder refuses it; one that gets
  // here anyway takes no part, and its object leaves as soon as it has been announced.
  _refused = true;
  Engine::GameObject& object = Component::GetGameObject();
  // The message names the parent when there is one, since the state sits on a child of the object
  // it belongs to.
  Engine::GameObject* facadeObject = object.Parent() ? object.Parent() : &object;
  object.GetWorld().Log().Error(fmt::format(
      "{}: the object {} field \"BalanceSettings\": the cycle of a timed producer (FloatParam0 of {}) must be above "
      "0 seconds; it is not built",
      StateTypeName(), facadeObject->Path(), BalanceSettings ? BalanceSettings->Name : std::string("no asset")));
  auto* facade = resolver.TryResolve<StateController>();
  auto* bus = resolver.TryResolve<DI::SignalBus>();
  // Destruction waits for a state change signal, because the object is still being put together
  // while Construct runs.
  if (facade && bus && bus->IsDeclared<Signals::StateChangedSignal>())
    _refusedObjectBuilt = bus->Subscribe<Signals::StateChangedSignal>([this, facade] {
      // Clearing the subscription may destroy this callback along with its captures, so the
      // pointer is first copied to a local. Clearing it before SafeDestroy also makes the callback
      // run once.
      StateController* built = facade;
      _refusedObjectBuilt = {};
      built->SafeDestroy();
    });
}

// Does not test the cycle as the other overload does, so the caller must provide balance settings
// with a cycle above 0 s.
void ResourceProviderState::Construct(const BaseStateServices& services,
                                      Managers::GameManager::IGameManager* gameManager) {
  BaseState::Construct(services);
  _gameManager = gameManager;
}

// Without a game manager this is false, and the clock stands still.
bool ResourceProviderState::IsGameplay() const {
  return _gameManager && _gameManager->GetCurrentState() == Managers::GameManager::GameState::Gameplay;
}

// Missing balance settings read as a cycle of 0, which Construct refuses.
float ResourceProviderState::CycleSeconds() const {
  const auto* balance = GetBalanceSettings();
  return balance ? balance->FloatParam0 : 0.0f;
}

void ResourceProviderState::Enter() {
  BaseState::Enter();
  if (_refused) return;
  // Both calls are virtual: a subclass that overrides them decides what entering yields and
  // whether the clock is filled.
  DropResources();
  Restart();
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(PB::ProducingStartSignal{this, CycleSeconds(), _currentMultiplier});
  ListenFrozen();
}

void ResourceProviderState::ListenFrozen() {
  auto* bus = _services.SignalBus;
  if (bus && bus->IsDeclared<Signals::FrozenStateChangedSignal>())
    _frozenStateChanged = bus->Subscribe<Signals::FrozenStateChangedSignal>(
        [this](const Signals::FrozenStateChangedSignal& signal) { OnFrozenStateChanged(signal); });
}

void ResourceProviderState::Tick() {
  if (_refused || !IsGameplay()) return;
  // With a 3 s cycle, rate 2 and frames of 0.5 s, the clock goes 3, 2, 1, 0, -1 and yields on the
  // fourth frame. Exactly 0 does not yield yet, and the overshoot is not carried into the next
  // cycle.
  _currentTimeout -= FrameSeconds() * _currentMultiplier;
  if (_currentTimeout >= 0) return;
  auto* bus = _services.SignalBus;
  // The old bar is stopped before the yield and a new one started after the restart, so it shows
  // the fresh cycle.
  if (bus) bus->FireIfDeclared(PB::ProducingStopSignal{this});
  DropResources();
  Restart();
  if (bus) bus->FireIfDeclared(PB::ProducingStartSignal{this, CycleSeconds(), _currentMultiplier});
}

void ResourceProviderState::Exit() {
  BaseState::Exit();
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(PB::ProducingStopSignal{this});
  // Releases the frost subscription, so an inactive stage no longer reacts; Enter subscribes
  // again.
  _frozenStateChanged = {};
}

void ResourceProviderState::DropResources() {
  // Fetched once, so the stock and the floating labels show the same amounts.
  const std::vector<ResourceStack> give = GetProvidedResources();
  if (_services.ResourceManager) _services.ResourceManager->Push(give);
  PlayClip(AudioSettings.Finish);
  if (_services.FXFloatingResourcesManager)
    _services.FXFloatingResourcesManager->DropResources(give, GetGameObject()->Position(), false);
}

void ResourceProviderState::Restart() { _currentTimeout = CycleSeconds(); }

// A rate of 2 requested while frozen is stored as 2 but takes effect as 0; after the thaw the
// stored 2 comes into force.
void ResourceProviderState::ApplyMultiplier(float multiplier) {
  _speedMultiplier = multiplier;
  _currentMultiplier = _isFrozen ? 0.0f : multiplier;
}

void ResourceProviderState::SetSpeedMultiplier(float multiplier) {
  ApplyMultiplier(multiplier);
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(PB::ProducingSpeedChangedSignal{this, _currentMultiplier});
}

bool ResourceProviderState::TrySetSpeedMultiplier(float multiplier) {
  SetSpeedMultiplier(multiplier);
  return true;
}

void ResourceProviderState::OnFrozenStateChanged(const Signals::FrozenStateChangedSignal& signal) {
  auto* path = _services.PathController;
  // The signal reaches all listeners, so frost on a waypoint that is not this object's is ignored
  // here.
  if (!path || !path->CheckWayPoint(signal.Point)) return;
  _isFrozen = signal.Flag;
  // Applies the stored rate again under the new frost flag. The call is virtual, so a subclass's
  // own bar also learns of the change.
  SetSpeedMultiplier(_speedMultiplier);
}

void ResourceProviderState::AppliedBooster(BoosterType boosterType, const std::vector<BoosterArgument>& args) {
  BaseState::AppliedBooster(boosterType, args);
  if (boosterType != BoosterType::Acceleration || args.empty()) return;
  // The argument is a variant: anything but a float in first place leaves the rate as it is.
  if (const float* rate = std::get_if<float>(&args[0])) SetSpeedMultiplier(*rate);
}

void ResourceProviderState::StartLightRestorable() {
  if (auto* animator = _services.Materials) animator->StartFlashing();
  _isLight = true;
}

void ResourceProviderState::StopLightRestorable() {
  if (auto* animator = _services.Materials) animator->StopFlashing();
  _isLight = false;
}

bool ResourceProviderState::IsInteractableOrWorking() const { return true; }

float ResourceProviderState::GetLastTime() const {
  return _isFrozen ? std::numeric_limits<float>::max() : _currentTimeout;
}

}  // namespace Game::Entities::Interactable::States
