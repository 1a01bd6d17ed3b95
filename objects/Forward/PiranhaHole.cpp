#include "objects/Forward/PiranhaHole.h"

#include "objects/Interactable/HammerOrder.h"
#include "workers/tasks/TaskManager.h"

namespace Game::Entities::Interactable {

void PiranhaHole::ApplyHammerBonus(float multiplier) {
  if (_taskManager) _taskManager->TryCancelTask(*this, true);
  // Each round finishes one stage and steps to the next; the bound guards against a stage that
  // would not let the hole move on.
  for (int guard = GetStatesCount(); guard > 0 && _isAlive && !IsLastState(); --guard) {
    if (auto* provider = Current().HammerBonusProvider) provider->ApplyHammerBonus(multiplier);
    OnInteractionFinished(static_cast<int>(multiplier));
  }
  ReportHammerFinished(_taskManager, *this);
}

}  // namespace Game::Entities::Interactable
