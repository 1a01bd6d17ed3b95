#include "kernel/Path/WayPointGraphCheck.h"

#include <fmt/format.h>

#include <cmath>
#include <unordered_set>

namespace Game::Managers::PathService {

namespace {

constexpr const char* LinksField = "ConnectedWayPoints";

// The dearest link the budget allows in a graph of two waypoints.
constexpr int64_t DearestLink = WayPointCosts::PathBudget;

bool IsInside(Engine::Vec3 p) {
  auto inside = [](float c) { return std::isfinite(c) && std::fabs(c) <= WayPointCosts::MaxCoordinate; };
  return inside(p.x) && inside(p.y) && inside(p.z);
}

uint64_t LinkKey(int from, int to) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 32) | static_cast<uint32_t>(to);
}

}  // namespace

int WayPointCosts::LinkCost(float distance) {
  // In double, so that no distance a float can hold overflows on the way.
  const double rounded = std::nearbyint(static_cast<double>(distance));
  if (!(rounded < static_cast<double>(DearestLink - 1))) return static_cast<int>(DearestLink);
  return static_cast<int>(rounded) + 1;
}

std::string CheckWayPointGraph(const WayPointGraphOutline& graph) {
  const auto& nodes = graph.Nodes;
  const int count = static_cast<int>(nodes.size());
  for (const auto& node : nodes)
    if (!IsInside(node.Position))
      return fmt::format(
          "{0} field \"position\": the waypoint stands at ({1}, {2}, {3}), farther than {4} from the level's origin; "
          "the costs of its links cannot be held",
          node.Path, node.Position.x, node.Position.y, node.Position.z, WayPointCosts::MaxCoordinate);

  // Every link once into a set, then every link looked up once: linear however many links one
  // waypoint has.
  std::unordered_set<uint64_t> links;
  size_t total = 0;
  for (const auto& node : nodes) total += node.Links.size();
  links.reserve(total);
  for (int i = 0; i < count; ++i)
    for (int to : nodes[i].Links) links.insert(LinkKey(i, to));
  int dearest = 0;
  int dearestFrom = -1;
  size_t dearestEntry = 0;
  for (int i = 0; i < count; ++i) {
    const auto& node = nodes[i];
    for (size_t j = 0; j < node.Links.size(); ++j) {
      const int to = node.Links[j];
      if (to < 0 || to >= count) continue;  // not a waypoint of the graph: the callers say so in their own terms
      if (!links.contains(LinkKey(to, i)))
        return fmt::format("{0} field \"{1}\"[{2}]: the link is not authored on both ends ({3} does not link back)",
                           node.Path, LinksField, j, nodes[to].Path);
      const int cost = WayPointCosts::LinkCost((nodes[to].Position - node.Position).Length());
      if (cost > dearest) {
        dearest = cost;
        dearestFrom = i;
        dearestEntry = j;
      }
    }
  }
  // A least-cost path enters each waypoint at most once.
  if (dearestFrom >= 0 && static_cast<int64_t>(count - 1) * dearest > WayPointCosts::PathBudget) {
    const auto& node = nodes[dearestFrom];
    return fmt::format(
        "{0} field \"{1}\"[{2}]: the link to {3} costs {4}, and over the graph's {5} waypoints a path could cost more "
        "than the {6} a search can count",
        node.Path, LinksField, dearestEntry, nodes[node.Links[dearestEntry]].Path, dearest, count,
        WayPointCosts::PathBudget);
  }
  return {};
}

}  // namespace Game::Managers::PathService
