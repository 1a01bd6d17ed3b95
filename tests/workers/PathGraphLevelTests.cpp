// The waypoint graphs of the bare test levels (TestLevels::Bare and RockEvent, built into pack 1 of the tests' data), as the
// level scene's installer builds them in the packaged game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Path/WayPoint.h"
#include "platform/di/SignalBus.h"
#include "tests/rules/LevelWorld.h"
#include "tests/workers/GraphFixture.h"
#include "workers/path/PathGraph.h"
#include "workers/path/PathSeeker.h"
#include "tests/rules/TestLevels.h"

namespace {

using namespace WorkersTest;
using Game::Managers::PathService::IPathGraph;
using Game::Managers::PathService::PathSeeker;
namespace PS = Game::Managers::PathService::Signals;

// A level loaded through LevelLoading, with its graph and the news of path changes.
struct LevelGraph {
  explicit LevelGraph(int level) {
    world.EnterLevel(level);
    if (testing::Test::HasFatalFailure()) return;
    graph = &world.InLevel<PathGraph>();
    changes = world.InLevel<DI::SignalBus>().Subscribe<PS::PathChangedSignal>([this] { ++changed; });
  }
  Engine::GameObject& Object(const std::string& name) {
    auto* object = world.Game->engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("the level has no object " + name);
    return *object;
  }
  std::vector<std::string> NodeNames() const {
    std::vector<std::string> names;
    for (int i = 0; graph->GetWayPoint(i); ++i) names.push_back(graph->GetWayPoint(i)->GetGameObject().Name());
    return names;
  }
  RulesTest::LevelWorld world;
  PathGraph* graph = nullptr;
  int changed = 0;
  DI::Subscription changes;
};

// The nodes are the waypoints under the scene's "WayPoints" object, in hierarchy order, with their
// authored types, links and attachments; one graph serves the scene under both of its names.
TEST(PathServiceInstaller, BuildsTheLevelsGraphFromItsScene) {
  LevelGraph level(TestLevels::Bare);
  ASSERT_NE(level.graph, nullptr);
  EXPECT_EQ(&level.world.InLevel<IPathGraph>(), static_cast<IPathGraph*>(level.graph));
  EXPECT_EQ(level.NodeNames(), (std::vector<std::string>{"WayPoint_House", "WayPoint_Yard", "WayPoint_Road_1",
                                                         "WayPoint_Road_2", "WayPoint_Bush_1", "WayPoint_Bush_2"}));
  EXPECT_EQ(level.graph->GetWayPoint(6), nullptr);
  EXPECT_EQ(level.graph->GetWayPoint(2)->Type, EWayPointType::Additional);
  EXPECT_EQ(level.graph->GetWayPoint(1)->Type, EWayPointType::Main);
  EXPECT_EQ(level.graph->GetWayPoint(3)->ConnectedWayPoints.size(), 3u);
  EXPECT_EQ(level.graph->GetWayPoint(level.Object("House")), level.graph->GetWayPoint(0));
  EXPECT_EQ(level.graph->GetWayPointIndex(level.Object("Bush_2")), 5);
  EXPECT_EQ(level.graph->GetWayPointIndex(level.Object("WayPoint_Road_1")), 2);
  EXPECT_EQ(level.graph->GetMainWayPoint(Engine::Vec3{-0.5f, -1.4f, 0})->GetGameObject().Name(), "WayPoint_Yard");
  // Its links run 1.41 to 2.02 units; the two longest are left out of the mean.
  EXPECT_NEAR(level.graph->AverageDistanceBetweenPoints(), 1.69755f, 1e-4f);
  for (const auto& entry : level.world.Game->Log->Entries())
    EXPECT_EQ(entry.Text.find("waypoint"), std::string::npos) << entry.Text;
}

// From the house to the far bush: the house and the bush carry their objects, which only the full
// search counts.
TEST(PathGraph, InALevelTheEndsObjectsBlockOnlyTheFullSearch) {
  LevelGraph level(TestLevels::Bare);
  ASSERT_NE(level.graph, nullptr);
  const std::string road = "WayPoint_House WayPoint_Yard WayPoint_Road_1 WayPoint_Road_2 WayPoint_Bush_2";
  Path path = level.graph->SearchPath(0, 5);
  EXPECT_EQ(GraphFixture::Names(path), road);
  EXPECT_EQ(path.PathStatus, Status::Ok);
  EXPECT_TRUE(level.graph->IsPathOk(0, 5));
  Path full = level.graph->SearchPathFull(0, 5);
  EXPECT_EQ(GraphFixture::Names(full), road);
  EXPECT_EQ(full.PathStatus, Status::Blocked);
  Path byPosition = level.graph->SearchPath(level.Object("House").Position(), level.Object("Bush_2").Position());
  EXPECT_EQ(GraphFixture::Names(byPosition), road);
  EXPECT_EQ(level.graph->SearchPathFull(level.Object("House").Position(), level.Object("Bush_2").Position()).PathStatus,
            Status::Blocked);
  EXPECT_EQ(level.graph->SearchPath(0, 6).PathStatus, Status::NotFound);
}

// Level 2's road to the tree passes the rock; the way round passes the sawmill. Taking the rock
// away frees the road, news that is told once; two obstacles on it send the walk round.
TEST(PathGraph, InALevelObjectsOnTheRoadBlockItUntilTheyGo) {
  LevelGraph level(TestLevels::RockEvent);
  ASSERT_NE(level.graph, nullptr);
  WayPoint& rockWayPoint = *level.graph->GetWayPoint(level.Object("Rock"));
  const int house = level.graph->GetWayPointIndex(level.Object("House"));
  const int tree = level.graph->GetWayPointIndex(level.Object("Tree"));
  const std::string byTheRock = "WayPoint_House WayPoint_Yard WayPoint_Rock WayPoint_East WayPoint_Tree";
  Path blocked = level.graph->SearchPath(house, tree);
  EXPECT_EQ(GraphFixture::Names(blocked), byTheRock);
  EXPECT_EQ(blocked.PathStatus, Status::Blocked);
  EXPECT_FALSE(level.graph->IsPathOk(house, tree));

  level.graph->ToggleSceneObjectAttachment(rockWayPoint, level.Object("Rock"), false);
  level.graph->ToggleSceneObjectAttachment(rockWayPoint, level.Object("Rock"), false);
  EXPECT_EQ(level.changed, 1);
  EXPECT_EQ(level.graph->SearchPath(house, tree).PathStatus, Status::Ok);
  EXPECT_TRUE(level.graph->IsPathOk(house, tree));

  auto& log = level.world.Game->engine->GetWorld().Create("Log");
  level.graph->ToggleSceneObjectAttachment(rockWayPoint, level.Object("Rock"), true);
  level.graph->ToggleSceneObjectAttachment(rockWayPoint, log, true);
  EXPECT_EQ(level.changed, 3);
  Path round = level.graph->SearchPath(house, tree);
  EXPECT_EQ(GraphFixture::Names(round),
            "WayPoint_House WayPoint_Yard WayPoint_North WayPoint_Sawmill WayPoint_East WayPoint_Tree");
  EXPECT_EQ(round.PathStatus, Status::Blocked);
  EXPECT_EQ(round.CountBlockedPoints(), 3);
}

// A walker by the house sent to a bush stops one waypoint short of it.
TEST(PathSeeker, InALevelAWalkerStopsOneWayPointShortOfTheBush) {
  LevelGraph level(TestLevels::Bare);
  ASSERT_NE(level.graph, nullptr);
  auto& walker = level.world.Game->engine->GetWorld().Create("Walker");
  walker.SetPosition({-2.8f, 0.2f, 0});
  PathSeeker seeker(level.world.InLevel<IPathGraph>(), walker);
  seeker.SetTarget(level.Object("Bush_1"), false);
  std::vector<std::string> walked;
  for (auto* next = seeker.GetCurrentWayPoint(); next && walked.size() < 10; next = seeker.GetCurrentWayPoint()) {
    walked.push_back(next->GetGameObject().Name());
    seeker.CompleteWayPoint();
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"WayPoint_House", "WayPoint_Yard", "WayPoint_Road_1", "WayPoint_Road_2"}));
}

}  // namespace
