/*
 * Gives a worker's place on the path graph as an index, falling back to its position whenever its
 * movement offers no usable waypoint.
 */
#include "workers/tasks/WorkerWayPoint.h"

#include "kernel/Path/IPathGraph.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/Workers/IWorker.h"
#include "platform/core/GameObject.h"

namespace Game::Managers::WorkerManager {

int GetWorkerWayPointIndex(PathService::IPathGraph& pathGraph, Entities::Workers::IWorker& worker) {
  if (auto* facade = dynamic_cast<Entities::Workers::IAIFacade*>(&worker)) {
    if (auto* latest = facade->GetMovementController().GetLatestWayPoint()) {
      const int index = pathGraph.GetWayPointIndex(latest);
      // An index of -1 is not returned from here: the position gets its try first.
      if (index != -1) return index;
    }
  }
  return pathGraph.GetWayPointIndex(pathGraph.GetWayPoint(worker.GetSceneObject().Position()));
}

}  // namespace Game::Managers::WorkerManager
