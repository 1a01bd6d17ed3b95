#include <gtest/gtest.h>

#include "tests/workers/GraphFixture.h"
#include "workers/path/PathSeeker.h"

namespace {

using namespace WorkersTest;
using Game::Managers::PathService::PathSeeker;

// A road A - B - C - D two units a step, the house on D, and a walker standing by A.
class Road {
 public:
  Road() {
    for (const char* name : {"A", "B", "C", "D"}) g.Add(name, {2.0f * static_cast<float>(g.Nodes.size()), 0, 0});
    for (int i = 0; i + 1 < 4; ++i) g.Link(i, i + 1);
    house = &g.Attach(3, "House");
    walker = &g.Object("Walker", {0.2f, 0.3f, 0});
    g.Build();
  }
  // Walks the seeker's path to its end; the waypoints passed, by name.
  static std::string Walk(PathSeeker& seeker) {
    std::string names;
    for (int guard = 0; guard < 100 && seeker.GetCurrentWayPoint(); ++guard) {
      names += (names.empty() ? "" : " ") + seeker.GetCurrentWayPoint()->GetGameObject().Name();
      seeker.CompleteWayPoint();
    }
    return names;
  }
  GraphFixture g;
  Engine::GameObject* house = nullptr;
  Engine::GameObject* walker = nullptr;
};

TEST(PathSeeker, WalksToTheTargetsWayPointOrStopsOneShort) {
  for (bool inclusive : {true, false}) {
    Road road;
    PathSeeker seeker(road.g.Graph(), *road.walker);
    EXPECT_EQ(seeker.GetCurrentWayPoint(), nullptr);
    seeker.SetTarget(*road.house, inclusive);
    EXPECT_EQ(Road::Walk(seeker), inclusive ? "A B C D" : "A B C");
    EXPECT_EQ(seeker.GetCurrentWayPoint(), nullptr);
  }
}

// An object attached nowhere is reached at the waypoint nearest to it.
TEST(PathSeeker, AnObjectAttachedNowhereIsReachedAtItsNearestWayPoint) {
  Road road;
  auto& tree = road.g.Object("Tree", {3.9f, 1.5f, 0});
  PathSeeker seeker(road.g.Graph(), *road.walker);
  seeker.SetTarget(tree, true);
  EXPECT_EQ(Road::Walk(seeker), "A B C");
}

// Stopping short of a target whose waypoint is where the walker starts leaves nothing to walk.
TEST(PathSeeker, StoppingShortOfTheStartLeavesAnEmptyWalk) {
  Road road;
  road.walker->SetPosition({6.1f, 0, 0});
  PathSeeker seeker(road.g.Graph(), *road.walker);
  seeker.SetTarget(*road.house, false);
  EXPECT_EQ(seeker.GetCurrentWayPoint(), nullptr);
  seeker.SetTarget(*road.house, true);
  EXPECT_EQ(Road::Walk(seeker), "D");
}

// A walk cut short goes on from the waypoint the walker was heading for; a finished one from the
// waypoint nearest to where the walker stands.
TEST(PathSeeker, ANewWalkStartsWhereTheLastOneLeftOff) {
  Road road;
  PathSeeker seeker(road.g.Graph(), *road.walker);
  seeker.SetTarget(*road.house, true);
  seeker.CompleteWayPoint();
  seeker.CompleteWayPoint();
  ASSERT_EQ(seeker.GetCurrentWayPoint(), road.g.Nodes[2]);
  road.walker->SetPosition({0, 0.1f, 0});  // pushed back by A, but still heading for C
  seeker.Reset();
  EXPECT_EQ(seeker.GetCurrentWayPoint(), nullptr);
  seeker.SetTarget(*road.house, true);
  EXPECT_EQ(Road::Walk(seeker), "C D");

  seeker.Reset();  // the walk was finished: from where the walker stands
  seeker.SetTarget(*road.house, true);
  EXPECT_EQ(Road::Walk(seeker), "A B C D");
}

TEST(PathSeeker, APointTargetRunsBetweenTheNearestWayPoints) {
  Road road;
  PathSeeker seeker(road.g.Graph(), *road.walker);
  seeker.SetTarget(Engine::Vec3{4.4f, -1, 0}, true);
  EXPECT_EQ(Road::Walk(seeker), "A B C");
  seeker.SetTarget(Engine::Vec3{4.4f, -1, 0}, false);
  seeker.CompleteWayPoint();
  seeker.Reset();  // heading for B
  seeker.SetTarget(Engine::Vec3{7, 0, 0}, false);
  EXPECT_EQ(Road::Walk(seeker), "B C");
  EXPECT_EQ(seeker.GetWayPoint(), road.g.Nodes[0]);
  road.walker->SetPosition({5.2f, 0, 9});
  EXPECT_EQ(seeker.GetWayPoint(), road.g.Nodes[3]);
}

// Without waypoints there is nothing to walk, and nothing breaks.
TEST(PathSeeker, OnAnEmptyGraphThereIsNothingToWalk) {
  GraphFixture g;
  auto& walker = g.Object("Walker");
  auto& house = g.Object("House", {1, 1, 0});
  PathSeeker seeker(g.Build(), walker);
  seeker.SetTarget(house, true);
  EXPECT_EQ(seeker.GetCurrentWayPoint(), nullptr);
  seeker.SetTarget(Engine::Vec3{1, 1, 0}, false);
  EXPECT_EQ(seeker.GetCurrentWayPoint(), nullptr);
  EXPECT_EQ(seeker.GetWayPoint(), nullptr);
  seeker.Reset();
}

}  // namespace
