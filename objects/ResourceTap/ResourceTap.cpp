/*
 * Collects a dropped resource on a tap or on victory, both routes ending in OnInteractionFinished.
 * The facade's finish runs before the step to the next state, so the state that gives is still the
 * current one.
 */
#include "objects/ResourceTap/ResourceTap.h"

#include "kernel/GameManager/GameState.h"
#include "kernel/Interactable/IState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Producers/IResourceTapState.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable {

void ResourceTap::Initialize() {
  StateController::Initialize();
  using Managers::GameManager::Signals::GameStateChangedSignal;
  // Without a bus or a declared signal the object can still be tapped, but victory does not
  // collect it. The handler captures this, so the subscription is kept in a member.
  if (_signalBus && _signalBus->IsDeclared<GameStateChangedSignal>())
    _gameStateChanged = _signalBus->Subscribe<GameStateChangedSignal>(
        [this](const GameStateChangedSignal& signal) { OnGameStateChanged(signal); });
}

void ResourceTap::OnInteractionFinished(int multiplier) {
  // A tap and the victory in one frame, or two taps: the first one collects it.
  if (!StateController::IsAlive()) return;
  StateController::OnInteractionFinished(multiplier);
  NextState();
}

void ResourceTap::OnGameStateChanged(const Managers::GameManager::Signals::GameStateChangedSignal& signal) {
  // Takes the same alive check as a tap, so a collectable that is already gone is not finished
  // again.
  if (signal.NewGameState == Managers::GameManager::GameState::Victory) OnInteractionFinished(1);
}

Engine::Vec3 ResourceTap::GetPosition() const {
  // A state that provides its own spawn position takes precedence over the object's.
  if (auto* spawn = CurrentAs<Interfaces::ISpawnProvider>()) return spawn->GetPosition();
  return Component::GetGameObject().Position();
}

void ResourceTap::SetResourceStack(const std::vector<ResourceStack>& stack) {
  if (auto* state = CurrentAs<Interfaces::IResourceTapState>()) state->SetResourceStack(stack);
}

void ResourceTap::SetOverrideIcon(const std::string& overrideIcon) {
  if (auto* state = CurrentAs<Interfaces::IResourceTapState>()) state->SetOverrideIcon(overrideIcon);
}

}  // namespace Game::Entities::Interactable
