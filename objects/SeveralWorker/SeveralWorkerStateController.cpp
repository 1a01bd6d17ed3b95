/*
 * Lets a site's current state answer for its workers while the site itself moves through its
 * states. Each worker query casts the current state to the needed interface and falls back to a
 * fixed answer if the cast fails, so callers need not know which state is active. Finishing an
 * interaction or skipping to the end drives the state changes.
 */
#include "objects/SeveralWorker/SeveralWorkerStateController.h"

#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"

namespace Game::Entities::Interactable {

void SeveralWorkerStateController::OnInteractionFinished(int multiplier) {
  StateController::OnInteractionFinished(multiplier);
  // The step comes after the base's finish, which therefore still sees the state that was worked
  // on.
  NextState();
  if (_signalBus)
    _signalBus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
}

// Stacks are joined without merging: two states that give the same resource leave two entries.
// States that are no win provider are passed over.
SeveralWorkerStateController::ResourceStacks SeveralWorkerStateController::GetGiveResources() {
  ResourceStacks all;
  for (IState* state : States)
    if (auto* provider = dynamic_cast<Interfaces::IWinProvider*>(state))
      for (const ResourceStack& stack : provider->GetGiveResources()) all.push_back(stack);
  return all;
}

void SeveralWorkerStateController::ToEndState() {
  // Each pass steps once; the count of states bounds it even if the last state never reports last.
  for (int guard = GetStatesCount(); !IsLastState() && _isAlive && guard > 0; --guard) {
    // Called before the step, because Current() means another state afterwards.
    if (auto* provider = Current().WinProvider) provider->ToEndState();
    NextState();
  }
  // The loop stops on the last state; this extra step leaves it. From the first of three states,
  // two passes reach the third and this call goes beyond it.
  NextState();
}

std::vector<Engine::Vec3> SeveralWorkerStateController::GetWorkerPositions() const {
  if (auto* state = CurrentAs<Interfaces::IWorkerPositionProvider>()) return state->GetWorkerPositions();
  // Three equal entries, so a caller that indexes the list by worker finds a place for the first
  // three.
  return std::vector<Engine::Vec3>(3, Position());
}

Engine::Vec3 SeveralWorkerStateController::GetWorkerPosition(int number) const {
  if (auto* state = CurrentAs<Interfaces::IWorkerPositionProvider>()) return state->GetWorkerPosition(number);
  return Position();
}

Engine::Vec3 SeveralWorkerStateController::GetWorkerPosition(const Workers::IWorker& worker) const {
  if (auto* state = CurrentAs<Interfaces::IWorkerPositionProvider>()) return state->GetWorkerPosition(worker);
  return Position();
}

int SeveralWorkerStateController::GetCurrentWorkerCount() const {
  if (auto* state = CurrentAs<Interfaces::IWorkerHandlerProvider>()) return state->GetCurrentWorkerCount();
  return 0;
}

Workers::IWorker* SeveralWorkerStateController::GetWorker() const {
  if (auto* state = CurrentAs<Interfaces::IWorkerHandlerProvider>()) return state->GetWorker();
  return nullptr;
}

Engine::Vec3 SeveralWorkerStateController::GetWorkerSpawnPosition() const {
  if (auto* state = CurrentAs<Interfaces::IWorkerHandlerProvider>()) return state->GetWorkerSpawnPosition();
  return Position();
}

}  // namespace Game::Entities::Interactable
