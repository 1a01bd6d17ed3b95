#pragma once

namespace Game::Entities::Workers {
class IWorker;
}
namespace Game::Managers::PathService {
class IPathGraph;
}

namespace Game::Managers::WorkerManager {

// Where a worker stands on the graph, as every worker search counts it: the waypoint its walking
// last headed for when the graph knows it, else the waypoint nearest to it; -1 when neither is found.
int GetWorkerWayPointIndex(PathService::IPathGraph& pathGraph, Entities::Workers::IWorker& worker);

}  // namespace Game::Managers::WorkerManager
