#include <gtest/gtest.h>

#include <limits>

#include "tests/workers/GraphFixture.h"

namespace {

using namespace WorkersTest;

// Entering a waypoint costs its distance in space rounded half to even, plus one. The walk back
// from X takes the neighbour with the lower mark, the first listed on a tie, so it shows how the
// marks of P and Q (Q always costs 4: three units from S) compare.
TEST(PathGraph, StepCostsAreTheSpaceDistanceRoundedHalfToEvenPlusOne) {
  struct Case {
    const char* Label;
    Engine::Vec3 P;
    Engine::Vec3 X;
    bool QListedFirst;
    const char* Expected;
  };
  const Case cases[] = {
      {"2.5 units cost 3, below Q's 4", {2.5f, 0, 0}, {2.5f, 3, 0}, true, "S P X"},
      {"3.5 units cost 5, above Q's 4", {3.5f, 0, 0}, {3.5f, 3, 0}, false, "S Q X"},
      {"height counts: 2 across and 2 up cost 4, a tie with Q", {2, 0, 2}, {2, 3, 0}, true, "S Q X"},
  };
  for (const Case& c : cases) {
    GraphFixture g;
    int s = g.Add("S", {0, 0, 0});
    int q = g.Add("Q", {0, 3, 0});
    int p = g.Add("P", c.P);
    int x = g.Add("X", c.X);
    g.Link(s, p);
    g.Link(s, q);
    if (c.QListedFirst) {
      g.Link(x, q);
      g.Link(x, p);
    } else {
      g.Link(x, p);
      g.Link(x, q);
    }
    Path path = g.Build().SearchPath(s, x);
    EXPECT_EQ(path.PathStatus, Status::Ok) << c.Label;
    EXPECT_EQ(GraphFixture::Names(path), c.Expected) << c.Label;
  }
}

// S and E are joined through A and through B at equal cost: the walk back from E takes the one
// listed first in E's links.
TEST(PathGraph, OnEqualMarksTheWalkBackTakesTheLinkListedFirst) {
  for (bool aFirst : {true, false}) {
    GraphFixture g;
    int s = g.Add("S", {0, 0, 0});
    int a = g.Add("A", {1, 1, 0});
    int b = g.Add("B", {1, -1, 0});
    int e = g.Add("E", {2, 0, 0});
    g.Link(s, a);
    g.Link(s, b);
    g.LinkOneWay(e, aFirst ? a : b);
    g.LinkOneWay(e, aFirst ? b : a);
    g.LinkOneWay(a, e);
    g.LinkOneWay(b, e);
    EXPECT_EQ(GraphFixture::Names(g.Build().SearchPath(s, e)), aFirst ? "S A E" : "S B E");
  }
}

// A short road from S to E through a waypoint with a rock on it, and a free road around it of
// `steps` links of one unit and a last link of `lastLength` to E.
struct Detour {
  Detour(int steps, float lastLength) {
    s = g.Add("S", {0, 0, 0});
    rock = g.Add("Rock", {1, 0, 0});
    e = g.Add("E", {2, 0, 0});
    g.Link(s, rock);
    g.Link(rock, e);
    int previous = s;
    for (int i = 1; i <= steps; ++i) {
      int next = g.Add("F" + std::to_string(i), {0, static_cast<float>(-i), 0});
      g.Link(previous, next);
      previous = next;
    }
    int last = g.Add("Far", {0, static_cast<float>(-steps) - lastLength, 0});
    g.Link(previous, last);
    g.Link(last, e);
    g.Attach(rock, "RockObject");
  }
  GraphFixture g;
  int s = 0, rock = 0, e = 0;
};

TEST(PathGraph, TheFreeRoadWinsEvenWhenManyStepsLonger) {
  Detour d(40, 1);
  Path path = d.g.Build().SearchPath(d.s, d.e);
  EXPECT_EQ(path.PathStatus, Status::Ok);
  EXPECT_EQ(path.WayPoints.size(), 43u);
  EXPECT_FALSE(path.OnPath(d.g.Nodes[d.rock]));
  EXPECT_TRUE(d.g.Graph().IsPathOk(d.s, d.e));
}

TEST(PathGraph, ARoadTenThousandUnitsLongerLosesToTheBlockedOne) {
  Detour d(2, 10000);
  Path path = d.g.Build().SearchPath(d.s, d.e);
  EXPECT_EQ(GraphFixture::Names(path), "S Rock E");
  EXPECT_EQ(path.PathStatus, Status::Blocked);
  EXPECT_FALSE(d.g.Graph().IsPathOk(d.s, d.e));
  EXPECT_EQ(path.CountBlockedPoints(), 1);
}

// Every object counts: ten on the rock cost less than a road 200,000 units round it, thirty more.
// (Past some two dozen objects on one waypoint the search files its costs another way.)
TEST(PathGraph, EveryAttachedObjectCostsTenThousand) {
  for (int objects : {10, 30}) {
    Detour d(2, 200000);
    for (int i = 1; i < objects; ++i) d.g.Attach(d.rock, "More" + std::to_string(i));
    Path path = d.g.Build().SearchPath(d.s, d.e);
    EXPECT_EQ(GraphFixture::Names(path), objects == 10 ? "S Rock E" : "S F1 F2 Far E") << objects;
    EXPECT_EQ(path.PathStatus, objects == 10 ? Status::Blocked : Status::Ok) << objects;
  }
}

// Attachments on the ends: the start's cost nothing, the end's are paid but only the full search
// calls the path blocked. A path from a node to itself is that one waypoint.
TEST(PathGraph, AttachmentsOnTheEndsBlockOnlyTheFullSearch) {
  GraphFixture g;
  int s = g.Add("S", {0, 0, 0});
  int m = g.Add("M", {1, 0, 0});
  int e = g.Add("E", {2, 0, 0});
  g.Link(s, m);
  g.Link(m, e);
  g.Attach(s, "House");
  g.Attach(e, "Tree");
  PathGraph& graph = g.Build();

  EXPECT_EQ(graph.SearchPath(s, e).PathStatus, Status::Ok);
  EXPECT_TRUE(graph.IsPathOk(s, e));
  Path full = graph.SearchPathFull(s, e);
  EXPECT_EQ(full.PathStatus, Status::Blocked);
  EXPECT_EQ(GraphFixture::Names(full), "S M E");
  EXPECT_EQ(graph.SearchPath(m, m).PathStatus, Status::Ok);
  EXPECT_EQ(GraphFixture::Names(graph.SearchPath(e, e)), "E");
  EXPECT_EQ(graph.SearchPath(e, e).PathStatus, Status::Ok);
  EXPECT_EQ(graph.SearchPathFull(e, e).PathStatus, Status::Blocked);
  EXPECT_EQ(graph.SearchPathFull(m, m).PathStatus, Status::Ok);
}

// Nothing found is NotFound with no waypoints, whether the node is unreachable or no node at all.
TEST(PathGraph, UnreachableNodesAndNumbersOutsideTheGraphAreNotFound) {
  GraphFixture g;
  int a = g.Add("A", {0, 0, 0});
  int b = g.Add("B", {1, 0, 0});
  int island = g.Add("Island", {5, 5, 0});
  g.Link(a, b);
  PathGraph& graph = g.Build();
  struct Case {
    int From, To;
  };
  for (Case c : {Case{a, island}, Case{island, b}, Case{-1, b}, Case{a, 3}, Case{a, 1000000}, Case{-7, -7}}) {
    for (const Path& path : {graph.SearchPath(c.From, c.To), graph.SearchPathFull(c.From, c.To)}) {
      EXPECT_EQ(path.PathStatus, Status::NotFound) << c.From << " to " << c.To;
      EXPECT_TRUE(path.WayPoints.empty());
      EXPECT_TRUE(path.Vector3Points.empty());
    }
    EXPECT_FALSE(graph.IsPathOk(c.From, c.To)) << c.From << " to " << c.To;
  }
  for (int index : {-1, 3, 1000000}) EXPECT_EQ(graph.GetWayPoint(index), nullptr) << index;
  EXPECT_EQ(graph.GetWayPoint(island), g.Nodes[island]);
  // The next search does not read what the failed ones left.
  EXPECT_EQ(GraphFixture::Names(graph.SearchPath(b, a)), "B A");
}

// Position searches start and end at the waypoints nearest in the plane, the first in node order
// on a tie.
TEST(PathGraph, PositionSearchesRunBetweenTheNearestWayPointsInThePlane) {
  GraphFixture g;
  int a = g.Add("A", {0, 0, 0});
  int b = g.Add("B", {2, 0, 0});
  int c = g.Add("C", {4, 0, 0});
  int high = g.Add("High", {0, 0.5f, 50});  // near A in the plane, far above it
  g.Link(a, b);
  g.Link(b, c);
  g.Link(a, high);
  g.Attach(c, "Tree");
  PathGraph& graph = g.Build();

  EXPECT_EQ(GraphFixture::Names(graph.SearchPath(Engine::Vec3{0.1f, 0.6f, -3}, Engine::Vec3{3.9f, 1, 0})), "High A B C");
  // (1, 0) is as far from A as from B: A, listed first, starts the path.
  Path tie = graph.SearchPath(Engine::Vec3{1, 0, 0}, Engine::Vec3{4, 0, 0});
  EXPECT_EQ(GraphFixture::Names(tie), "A B C");
  EXPECT_EQ(tie.PathStatus, Status::Ok);
  EXPECT_EQ(graph.SearchPathFull(Engine::Vec3{1, 0, 0}, Engine::Vec3{4, 0, 0}).PathStatus, Status::Blocked);

  GraphFixture empty;
  PathGraph& none = empty.Build();
  EXPECT_EQ(none.SearchPath(Engine::Vec3{}, Engine::Vec3{1, 1, 0}).PathStatus, Status::NotFound);
  EXPECT_EQ(none.SearchPathFull(Engine::Vec3{}, Engine::Vec3{1, 1, 0}).PathStatus, Status::NotFound);
  EXPECT_EQ(none.GetWayPoint(Engine::Vec3{}), nullptr);
  EXPECT_EQ(none.GetMainWayPoint(Engine::Vec3{}), nullptr);
  EXPECT_EQ(none.AverageDistanceBetweenPoints(), 0.0f);
}

TEST(PathGraph, LookUpsFollowNodeOrder) {
  GraphFixture g;
  int road = g.Add("Road", {0, 0, 0}, EWayPointType::Additional);
  int house = g.Add("HouseDoor", {3, 0, 0});
  int garden = g.Add("Garden", {3, 3, 0});
  g.Link(road, house);
  g.Link(house, garden);
  auto& houseObject = g.Attach(house, "House");
  g.Nodes[garden]->ConnectedSceneObjects.emplace_back(&houseObject);
  auto& worker = g.Object("Worker", {2.5f, 2.9f, 0});
  auto& stranger = g.Object("Stranger");
  int foreign = g.Add("Foreign", {0, 0, 0});
  PathGraph& graph = g.Build({g.Nodes[road], g.Nodes[house], g.Nodes[garden]});

  EXPECT_EQ(graph.GetWayPoint(houseObject), g.Nodes[house]);
  EXPECT_EQ(graph.GetWayPoints(houseObject), (std::vector<WayPoint*>{g.Nodes[house], g.Nodes[garden]}));
  EXPECT_EQ(graph.GetWayPoint(stranger), nullptr);
  EXPECT_TRUE(graph.GetWayPoints(stranger).empty());

  EXPECT_EQ(graph.GetWayPointIndex(houseObject), house);
  EXPECT_EQ(graph.GetWayPointIndex(g.Nodes[garden]->GetGameObject()), garden);
  EXPECT_EQ(graph.GetWayPointIndex(stranger), -1);
  EXPECT_EQ(graph.GetWayPointIndex(g.Nodes[road]), road);
  EXPECT_EQ(graph.GetWayPointIndex(g.Nodes[foreign]), -1);
  EXPECT_EQ(graph.GetWayPointIndex(static_cast<const WayPoint*>(nullptr)), -1);

  EXPECT_EQ(graph.GetWayPoint(Engine::Vec3{0.4f, 0, 0}), g.Nodes[road]);
  EXPECT_EQ(graph.GetMainWayPoint(Engine::Vec3{0.4f, 0, 0}), g.Nodes[house]);  // the road is Additional
  EXPECT_EQ(graph.GetWorkerWayPoint(worker), g.Nodes[garden]);
}

// Attaching changes the costs at once and is news only when the list changes.
TEST(PathGraph, AttachingFiresPathChangedOnlyWhenTheListChanges) {
  GraphFixture g;
  int s = g.Add("S", {0, 0, 0});
  int a = g.Add("A", {1, 1, 0});
  int b = g.Add("B", {1, -1, 0});
  int e = g.Add("E", {2, 0, 0});
  g.Link(s, a);
  g.Link(s, b);
  g.Link(e, a);
  g.Link(e, b);
  auto& rock = g.Object("Rock");
  auto& log = g.Object("Log");
  PathGraph& graph = g.Build();
  WayPoint& wayPoint = *g.Nodes[a];
  ASSERT_EQ(GraphFixture::Names(graph.SearchPath(s, e)), "S A E");

  graph.ToggleSceneObjectAttachment(wayPoint, rock, true);
  EXPECT_EQ(g.Changes, 1);
  graph.ToggleSceneObjectAttachment(wayPoint, rock, true);
  EXPECT_EQ(g.Changes, 1);
  EXPECT_EQ(wayPoint.GetSceneObjectsCount(), 1);
  EXPECT_EQ(GraphFixture::Names(graph.SearchPath(s, e)), "S B E");

  graph.ToggleSceneObjectAttachment(wayPoint, log, false);
  EXPECT_EQ(g.Changes, 1);
  graph.ToggleSceneObjectAttachment(wayPoint, log, true);
  graph.ToggleSceneObjectAttachment(*g.Nodes[b], rock, true);
  EXPECT_EQ(g.Changes, 3);
  // Both roads are blocked now; A's two objects make it the dearer.
  EXPECT_EQ(GraphFixture::Names(graph.SearchPath(s, e)), "S B E");

  // The last object takes the freed place.
  auto& stone = g.Object("Stone");
  graph.ToggleSceneObjectAttachment(wayPoint, stone, true);
  graph.ToggleSceneObjectAttachment(wayPoint, rock, false);
  EXPECT_EQ(g.Changes, 5);
  ASSERT_EQ(wayPoint.GetSceneObjectsCount(), 2);
  EXPECT_EQ(wayPoint.GetSceneObjects()[0].Get(), &stone);
  EXPECT_EQ(wayPoint.GetSceneObjects()[1].Get(), &log);
}

// The usual link length: a running mean seeded with one link of length 1 that leaves out links
// longer than 1.5 times the mean so far; the plain mean when every link is left out; 0 without links.
// Plane lengths, each link counted once per end that lists it.
TEST(PathGraph, AverageDistanceBetweenPointsLeavesOutTheLongRoads) {
  struct Link {
    Engine::Vec3 From, To;
    bool BothEnds = true;
  };
  struct Case {
    const char* Label;
    std::vector<Link> Links;
    float Expected;
  };
  const std::vector<Case> cases = {
      {"no links", {}, 0.0f},
      {"links of one unit", {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 1, 0}}}, 1.0f},
      {"a long road is left out", {{{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {7, 0, 0}}}, 1.0f},
      {"height does not count", {{{0, 0, 0}, {0.5f, 0, 9}}}, 0.5f},
      {"every link too long for the seed: the plain mean", {{{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {2, 4, 0}}}, 3.0f},
      {"one end's listing counts once",
       {{{0, 0, 0}, {2, 0, 0}, false}, {{2, 0, 0}, {2, 4, 0}}},
       (2.0f + 4.0f + 4.0f) / 3.0f},
      {"the mean grows with the links it takes", {{{0, 0, 0}, {1.4f, 0, 0}}, {{1.4f, 0, 0}, {1.4f, 1.8f, 0}}},
       (1.4f + 1.4f + 1.8f + 1.8f) / 4.0f},
  };
  for (const Case& c : cases) {
    GraphFixture g;
    for (size_t i = 0; i < c.Links.size(); ++i) {
      int from = g.Add("From" + std::to_string(i), c.Links[i].From);
      int to = g.Add("To" + std::to_string(i), c.Links[i].To);
      if (c.Links[i].BothEnds)
        g.Link(from, to);
      else
        g.LinkOneWay(from, to);
    }
    EXPECT_NEAR(g.Build().AverageDistanceBetweenPoints(), c.Expected, 1e-5f) << c.Label;
  }
}

// A link to a waypoint that is no node of the graph (switched off, or under another root) cannot
// be searched through: it is dropped, with an error naming both ends, and the rest works.
TEST(PathGraph, ALinkToAWayPointOutsideTheGraphIsDroppedWithAnError) {
  GraphFixture g;
  int a = g.Add("A", {0, 0, 0});
  int b = g.Add("B", {1, 0, 0});
  int off = g.Add("Off", {2, 0, 0});
  g.LinkOneWay(a, off);
  g.Link(a, b);
  g.Link(b, off);
  PathGraph& graph = g.Build({g.Nodes[a], g.Nodes[b]});

  EXPECT_TRUE(g.Logged(Engine::LogLevel::Error,
                       "WayPoint WayPoints/A links to WayPoints/Off, which is not a waypoint of the level's graph; the "
                       "link is dropped"));
  EXPECT_TRUE(g.Logged(Engine::LogLevel::Error,
                       "WayPoint WayPoints/B links to WayPoints/Off, which is not a waypoint of the level's graph; the "
                       "link is dropped"));
  ASSERT_EQ(g.Nodes[a]->ConnectedWayPoints.size(), 1u);
  EXPECT_EQ(g.Nodes[a]->ConnectedWayPoints[0].Get(), g.Nodes[b]);
  EXPECT_EQ(GraphFixture::Names(graph.SearchPath(a, b)), "A B");
  EXPECT_EQ(graph.GetWayPointIndex(g.Nodes[off]), -1);
  EXPECT_FLOAT_EQ(graph.AverageDistanceBetweenPoints(), 1.0f);
}

// References to objects destroyed before the graph is built mean nothing: they are dropped, the
// others keep their order.
TEST(PathGraph, ReferencesToDestroyedObjectsAreDroppedWhenTheGraphIsBuilt) {
  GraphFixture g;
  int a = g.Add("A", {0, 0, 0});
  int b = g.Add("B", {1, 0, 0});
  int gone = g.Add("Gone", {2, 0, 0});
  g.Link(a, gone);
  g.Link(a, b);
  auto& first = g.Attach(a, "First");
  auto& rubble = g.Attach(a, "Rubble");
  auto& last = g.Attach(a, "Last");
  g.Nodes[a]->ConnectedNotifySceneObjects.emplace_back(&rubble);
  g.Nodes[a]->ConnectedNotifySceneObjects.emplace_back(&last);
  g.World().Destroy(rubble);
  g.World().Destroy(g.Nodes[gone]->GetGameObject());
  g.Step();
  g.Nodes.pop_back();
  PathGraph& graph = g.Build();

  ASSERT_EQ(g.Nodes[a]->GetSceneObjectsCount(), 2);
  EXPECT_EQ(g.Nodes[a]->GetSceneObjects()[0].Get(), &first);
  EXPECT_EQ(g.Nodes[a]->GetSceneObjects()[1].Get(), &last);
  ASSERT_EQ(g.Nodes[a]->ConnectedNotifySceneObjects.size(), 1u);
  ASSERT_EQ(g.Nodes[a]->ConnectedWayPoints.size(), 1u);
  EXPECT_EQ(GraphFixture::Names(graph.SearchPath(b, a)), "B A");
}

}  // namespace
