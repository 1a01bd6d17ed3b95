#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace Game::Managers::PathService {

// What a search over the waypoint graph charges, and the bounds that keep every cost it adds up
// inside an int. The graph charges by these; the game and the content builder refuse a level whose
// waypoints break the bounds, through CheckWayPointGraph below.
struct WayPointCosts {
  // Entering a waypoint costs this much more per object attached to it.
  static constexpr int AttachmentCost = 10000;
  // Every waypoint stands within this of the level's origin on each axis: levels are a few dozen
  // units across, and a link between two waypoints inside the bounds costs well under a million.
  static constexpr float MaxCoordinate = 100000.0f;
  // The most the links alone may add up to along the dearest path a graph can have (its waypoints
  // less one, times its dearest link): half of int's range, so that the other half holds the
  // attachments met on the way (a hundred thousand of them).
  static constexpr int64_t PathBudget = INT32_MAX / 2;

  // The cost of a link `distance` long: the distance rounded half to even, plus 1. A distance beyond
  // what a graph inside the bounds can have is held at the dearest link the budget allows.
  static int LinkCost(float distance);
};

// A level's waypoint graph as the check reads it: the game makes it from the waypoints of the level
// scene, the content builder from the scene file, so that both refuse a graph with the same words.
struct WayPointGraphOutline {
  struct Node {
    std::string Path;  // the waypoint's object, by its path from the scene root
    Engine::Vec3 Position;  // where it stands in the level
    std::vector<int> Links;  // the nodes its "ConnectedWayPoints" name, in their authored order
  };
  std::vector<Node> Nodes;
};

// The first fault that keeps searches over `graph` from working, as "<waypoint> field ...: what",
// or empty when there is none: a link authored on one end only (the walk back of a search would
// lose its way), a waypoint outside the bounds or with a position that is no number, or links so
// long that a path could cost more than a search can count. Linear in the nodes and links.
std::string CheckWayPointGraph(const WayPointGraphOutline& graph);

}  // namespace Game::Managers::PathService
