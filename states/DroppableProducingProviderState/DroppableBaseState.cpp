/*
 * Keeps the list of workers held inside and works out where they appear and leave. The list holds
 * plain pointers and owns none of them.
 */
#include "states/DroppableProducingProviderState/DroppableBaseState.h"

#include <algorithm>

#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorker.h"

namespace Game::Entities::Interactable::States {

Workers::IWorker* DroppableBaseState::GetWorker() const {
  if (_workers.empty()) return nullptr;
  Workers::IAIFacade* last = _workers.back();
  // Each call hands out a different worker, newest first, and removes it even if the cast below
  // yields null.
  _workers.pop_back();
  return dynamic_cast<Workers::IWorker*>(last);
}

Engine::Vec3 DroppableBaseState::GetWorkerSpawnPosition() const { return DroppableSettings.SpawnPosition + GetPosition(); }

Engine::Vec3 DroppableBaseState::GetWorkerExitPosition(int index) const {
  const auto& exits = DroppableSettings.ExitPositions;
  if (exits.empty()) return GetWorkerSpawnPosition();
  const int count = static_cast<int>(exits.size());
  // Adding the count keeps negative numbers in range: with three exits, 4 gives exit 1 and -1
  // gives exit 2.
  return exits[static_cast<size_t>(((index % count) + count) % count)] + GetPosition();
}

bool DroppableBaseState::Forget(Workers::IAIFacade& facade) {
  auto found = std::find(_workers.begin(), _workers.end(), &facade);
  if (found == _workers.end()) return false;
  _workers.erase(found);
  return true;
}

}  // namespace Game::Entities::Interactable::States
