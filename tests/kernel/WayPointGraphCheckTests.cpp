// The one check of a level's waypoint graph that the game and the content builder share.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "kernel/Path/WayPointGraphCheck.h"

namespace {

using Game::Managers::PathService::CheckWayPointGraph;
using Game::Managers::PathService::WayPointGraphOutline;

// A, B and C in a row, each linked to its neighbours on both ends.
WayPointGraphOutline Road(const std::function<void(WayPointGraphOutline&)>& change) {
  WayPointGraphOutline graph;
  // The last braces of each node are its links, given as indexes into this same list: A links to
  // 1, which is B, and B to 0 and 2. Inserting or reordering nodes means renumbering them.
  graph.Nodes = {{"WayPoints/A", {0, 0, 0}, {1}}, {"WayPoints/B", {3, 0, 0}, {0, 2}}, {"WayPoints/C", {6, 1, 0}, {1}}};
  // Runs on the finished road, so each case spoils exactly one thing in a graph that is otherwise
  // in order.
  change(graph);
  return graph;
}

// A road of `count` waypoints from one far corner of the bounds to the other and back.
WayPointGraphOutline Zigzag(int count) {
  WayPointGraphOutline graph;
  for (int i = 0; i < count; ++i) {
    // The corners differ by 180000 on each axis, so a link is about 311769.1 long and costs
    // 311770.
    const float corner = i % 2 ? 90000.0f : -90000.0f;
    auto& node = graph.Nodes.emplace_back();
    node.Path = "WayPoints/W" + std::to_string(i);
    node.Position = {corner, corner, corner};
    // Each waypoint names the one before and the one after it, which authors every link on both
    // ends. The long graphs thus pass the link check and can fail on cost alone.
    if (i > 0) node.Links.push_back(i - 1);
    if (i + 1 < count) node.Links.push_back(i + 1);
  }
  return graph;
}

TEST(WayPointGraphCheck, RefusesOneWayLinksWayPointsOutOfBoundsAndPathsDearerThanASearchCounts) {
  struct Case {
    const char* Label;
    WayPointGraphOutline Graph;
    std::string Fault;  // empty: none
  };
  // The last two rows lie on either side of the cost limit of 1073741823: 3000 waypoints times
  // 311770 is 935310000 and passes, 3500 times 311770 is 1091195000 and does not.
  const Case cases[] = {
      {"a road linked on both ends", Road([](auto&) {}), ""},
      {"a waypoint at the edge of the bounds", Road([](auto& g) { g.Nodes[2].Position = {100000, -100000, 0}; }), ""},
      {"a link authored on one end only", Road([](auto& g) { g.Nodes[2].Links.clear(); }),
       "WayPoints/B field \"ConnectedWayPoints\"[1]: the link is not authored on both ends (WayPoints/C does not link "
       "back)"},
      {"a waypoint 1e9 from the origin", Road([](auto& g) { g.Nodes[1].Position = {1e9f, 0, 0}; }),
       "WayPoints/B field \"position\": the waypoint stands at (1000000000, 0, 0), farther than 100000 from the level's "
       "origin; the costs of its links cannot be held"},
      {"just past the bounds, below the origin", Road([](auto& g) { g.Nodes[0].Position = {0, 0, -100001}; }),
       "WayPoints/A field \"position\": the waypoint stands at (0, 0, -100001)"},
      {"a position that is no number", Road([](auto& g) { g.Nodes[2].Position.y = std::numeric_limits<float>::infinity(); }),
       "WayPoints/C field \"position\": the waypoint stands at (6, inf, 0)"},
      {"long links over a few waypoints", Zigzag(3000), ""},
      {"long links over many waypoints", Zigzag(3500),
       "WayPoints/W0 field \"ConnectedWayPoints\"[0]: the link to WayPoints/W1 costs 311770, and over the graph's 3500 "
       "waypoints a path could cost more than the 1073741823 a search can count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string fault = CheckWayPointGraph(c.Graph);
    // Kept apart because the comparison below looks only at a prefix, and an empty prefix would
    // match any fault.
    if (c.Fault.empty()) {
      EXPECT_EQ(fault, "");
    } else {
      // Only as much of the message is compared as the case spells out, so a row may give just its
      // start. The full text is printed on failure.
      EXPECT_EQ(fault.substr(0, c.Fault.size()), c.Fault) << fault;
    }
  }
}

}  // namespace
