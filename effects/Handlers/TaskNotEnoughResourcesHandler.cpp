/*
 * Picks one object to nudge when an order fails for lack of resources. The signal's stacks go to
 * OnNotEnoughResources, which gathers the usable targets that provide a missing type, orders them
 * by how many stacks they consume and notifies the first. The list _tmp is a member used as
 * scratch space: it is cleared before and after each run, so no target pointer is kept between
 * signals.
 */
#include "effects/Handlers/TaskNotEnoughResourcesHandler.h"

#include <algorithm>

#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Interactable/IResourceAttentionProvider.h"
#include "kernel/Interfaces/IResourceConsumer.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::Effects::Handlers {

using Managers::TaskManager::Signals::TaskCreationFailedNotEnoughResourcesSignal;

void TaskNotEnoughResourcesHandler::Initialize() {
  _subscription = _signalBus.Subscribe<TaskCreationFailedNotEnoughResourcesSignal>(
      [this](const TaskCreationFailedNotEnoughResourcesSignal& s) { OnNotEnoughResources(s.Stacks); });
}

void TaskNotEnoughResourcesHandler::OnNotEnoughResources(const std::vector<Entities::ResourceStack>& stacks) {
  _tmp.clear();
  {
    // The walk lives only in this block, so it has ended before an object is notified.
    Managers::InteractableManager::InteractableTargetsWalk walk(_interactableManager);
    for (auto* target : walk.Targets()) {
      if (!target || !target->IsAvailable() || !target->IsInteractableOrWorking()) continue;
      auto* attention = dynamic_cast<Entities::Interactable::Interfaces::IResourceAttentionProvider*>(target);
      if (!attention) continue;
      const auto provided = attention->GetProvidedResourcesForAttention();
      // Only the types are compared, not the amounts: one shared type is enough to make the target
      // a candidate.
      const bool gives = std::any_of(stacks.begin(), stacks.end(), [&](const Entities::ResourceStack& needed) {
        return std::any_of(provided.begin(), provided.end(),
                           [&](const Entities::ResourceStack& p) { return p.ResourceType == needed.ResourceType; });
      });
      if (!gives) continue;
      // An object that consumes nothing asks for no stacks.
      auto* consumer = dynamic_cast<Interfaces::IResourceConsumer*>(target);
      _tmp.emplace_back(target, consumer ? consumer->GetConsumedResources().size() : 0);
    }
  }
  // The stable sort keeps the walk's order among equals: with counts 2, 0 and 0 the first of the
  // two zeros comes to the front.
  std::stable_sort(_tmp.begin(), _tmp.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  if (!_tmp.empty())
    if (auto* notify = dynamic_cast<Entities::Interactable::IPlayerNotifyController*>(_tmp.front().first))
      notify->NotifyCanProvideResources(false);
  _tmp.clear();
}

}  // namespace Game::Effects::Handlers
