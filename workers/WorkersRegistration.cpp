#include "workers/WorkersRegistration.h"

#include "frame/Input/PickRules.h"
#include "kernel/Workers/IWorker.h"

namespace Game {

void RegisterWorkers(Managers::InputManager::PickRules& picks) {
  picks.Declare<Entities::Workers::IWorker>({.Pickable = true, .Rank = 2});
}

}  // namespace Game
