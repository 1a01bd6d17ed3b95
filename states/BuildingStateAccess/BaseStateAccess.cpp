/*
 * Answers the buildings' questions about a stage by casting the IState they hold to the concrete
 * stage class. A stage of another class is an ordinary case, reported through the return value.
 */
#include "states/BuildingStateAccess/BaseStateAccess.h"

#include "states/BaseState/BaseState.h"
#include "states/ResourceProviderState/ResourceProviderState.h"

namespace Game::Entities::Interactable::States {

bool BaseStateAccess::SetInteractable(IState& state, bool interactable) const {
  auto* stage = dynamic_cast<BaseState*>(&state);
  if (!stage) return false;
  stage->Interactable = interactable;
  return true;
}

std::optional<float> BaseStateAccess::GetProducerLastTime(const IState& state) const {
  auto* producer = dynamic_cast<const ResourceProviderState*>(&state);
  // An empty result means "not a timed producer", which a time of 0 could not express.
  if (!producer) return std::nullopt;
  return producer->GetLastTime();
}

BaseState* BaseStateAccess::GetBarKey(IState& state) const { return dynamic_cast<BaseState*>(&state); }

}  // namespace Game::Entities::Interactable::States
