/*
 * Drives a two-state building that moves between two waypoints and checks that the path graph, the
 * states' attached flags and the figures' positions agree at each point of a switch. The fixture
 * places the states and attaches the building to both waypoints, and a test then calls Initialize,
 * which keeps only the current waypoint blocked. A switch begins with OnInteractionStarted,
 * advances as frames run and ends with OnInteractionFinished or OnInteractionCancelled. The
 * separate last test feeds in wrong numbers of states or waypoints and expects an error in the log
 * and no building.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/SwitchingBuilding/SwitchingBuilding.h"
#include "platform/core/World.h"
#include "states/SwitchableState/SwitchableState.h"
#include "tests/objects/ObjectWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::SwitchingBuilding;
using Game::Entities::Interactable::States::BaseState;
using Game::Entities::Interactable::States::SwitchableState;
using Game::Managers::PathService::WayPoint;

// A gate that swings between Road_2 (state 0) and Road_1 (state 1), authored as attached to both;
// one second per switch.
class SwitchingBuildingTest : public testing::Test {
 protected:
  // Leaves the building uninitialized, so a test can record the authored positions before
  // Initialize runs.
  void SetUp() override {
    _gate = w.Make<SwitchableState, SwitchingBuilding>("Gate", "Road_1", 2, 0, nullptr);
    // Both states share this one settings object, so the switch takes one second in either
    // direction.
    auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
    balance->InteractionTime = 1.0f;
    Game::Entities::Interactable::States::BaseStateServices services;
    services.Tweens = w.world.Game->tweens.get();
    // State 0 stands at Road_2 although Road_1 comes first in node order, so pairing states and
    // waypoints by index instead of by distance would fail the tests.
    const char* spots[] = {"Road_2", "Road_1"};
    for (size_t i = 0; i < 2; ++i) {
      SwitchableState& state = *_gate.States[i];
      // The small offset keeps a state near its waypoint without sharing its exact position, so
      // the pairing has to search for the nearest one.
      state.GetGameObject()->SetPosition(w.Point(spots[i]).GetGameObject().Position() + Engine::Vec3{0, 0.2f, 0});
      state.BalanceSettings = balance;
      state.Construct(services);
    }
    Building().SetTweens(w.world.Game->tweens.get());
    // Attached to both before Initialize, since the building learns its two waypoints from the
    // graph.
    w.Graph().ToggleSceneObjectAttachment(w.Point("Road_1"), *_gate.Root, true);
    w.Graph().ToggleSceneObjectAttachment(w.Point("Road_2"), *_gate.Root, true);
  }

  // The cast holds because SetUp asks Make for a SwitchingBuilding.
  SwitchingBuilding& Building() { return static_cast<SwitchingBuilding&>(*_gate.Controller); }
  SwitchableState& State(int i) { return *_gate.States[static_cast<size_t>(i)]; }
  // Returns a copy, so a position saved before a move can be compared with the one after it.
  Engine::Vec3 Figure(int i) { return State(i).GetGameObject()->Position(); }
  // The waypoints the gate blocks, in node order.
  std::vector<std::string> Blocked() {
    std::vector<std::string> names;
    for (WayPoint* point : w.Graph().GetWayPoints(*_gate.Root)) names.push_back(point->GetGameObject().Name());
    return names;
  }
  // The flags are a second record of what Blocked() reads from the graph; the tests check both so
  // that the two cannot drift apart.
  std::vector<bool> Attached() { return {State(0).PathSettings.Attached, State(1).PathSettings.Attached}; }
  // Counts 30 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so 0.6
  // gives 18 even if the float product falls just under it.
  void Seconds(float seconds) { w.Frame(static_cast<int>(seconds * 30.0f + 0.5f)); }

  ObjectWorld w;
  Built<SwitchableState> _gate;
};

const std::vector<std::string> kRoad1 = {"WayPoint_Road_1"};
const std::vector<std::string> kRoad2 = {"WayPoint_Road_2"};
// Vectors compare in order, so these names must follow the node order that Blocked() returns.
const std::vector<std::string> kBoth = {"WayPoint_Road_1", "WayPoint_Road_2"};

TEST_F(SwitchingBuildingTest, InitializationPairsEachStateWithItsNearestWaypointAndBlocksOnlyTheCurrentOne) {
  // Taken before Initialize, as each state's NextStatePosition must equal the place where the
  // other one was authored.
  const Engine::Vec3 first = Figure(0), second = Figure(1);
  Building().Initialize();
  const auto points = Building().GetAttachWayPoints();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], &w.Point("Road_2"));
  EXPECT_EQ(points[1], &w.Point("Road_1"));
  EXPECT_EQ(Blocked(), kRoad2);
  EXPECT_EQ(Attached(), (std::vector<bool>{true, false}));
  EXPECT_EQ(State(0).NextStatePosition, second);
  EXPECT_EQ(State(1).NextStatePosition, first);
}

TEST_F(SwitchingBuildingTest, ASwitchBlocksTheFarWaypointAtOnceAndFreesTheNearOneHalfwayOnFrameTimeWhilePaused) {
  const Engine::Vec3 start = Figure(0);
  Building().Initialize();
  // Paused before the switch starts, so all movement below has to come from frame time and not
  // from game time.
  w.world_().InLevel<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);

  Building().OnInteractionStarted();
  EXPECT_EQ(Blocked(), kBoth);
  EXPECT_EQ(Attached(), (std::vector<bool>{true, true}));
  // 12 of 30 frames, short of the halfway point at 15.
  Seconds(0.4f);
  EXPECT_EQ(Blocked(), kBoth) << "the near waypoint stays blocked for the first half of the move";
  EXPECT_NE(Figure(0), start) << "the figure slides while the game is paused";
  // 18 frames in total, past the halfway point, so the near waypoint has been released.
  Seconds(0.2f);
  EXPECT_EQ(Blocked(), kRoad1);
  EXPECT_EQ(Attached(), (std::vector<bool>{false, true}));

  // Brings the total to 30 frames, the full second, before the interaction is reported as
  // finished.
  Seconds(0.4f);
  Building().OnInteractionFinished(1);
  EXPECT_EQ(Building().GetCurrentStateIndex(), 1);
  EXPECT_TRUE(State(1).GetGameObject()->ActiveSelf());
  EXPECT_FALSE(State(0).GetGameObject()->ActiveSelf());
  // The figure slid to the far waypoint during the switch; it has to be put back so that the next
  // visit to state 0 starts from the right place.
  EXPECT_EQ(Figure(0), start) << "the left state's figure is back where it started";

  // And back again: the building cycles and is never destroyed.
  Building().OnInteractionStarted();
  Seconds(0.6f);
  Building().OnInteractionFinished(1);
  EXPECT_TRUE(Building().IsAlive());
  EXPECT_EQ(Building().GetCurrentStateIndex(), 0);
  EXPECT_EQ(Blocked(), kRoad2);
  EXPECT_EQ(Attached(), (std::vector<bool>{true, false}));
}

TEST_F(SwitchingBuildingTest, ASwitchCalledOffBeforeHalfwayLeavesTheBuildingWhereItStood) {
  const Engine::Vec3 start = Figure(0);
  Building().Initialize();
  Building().OnInteractionStarted();
  Seconds(0.3f);
  // Proves the figure had really moved, without which its return after the cancel would show
  // nothing.
  ASSERT_NE(Figure(0), start);
  // Cancelling undoes all three effects of the start: the far waypoint is freed, its flag is
  // cleared and the figure goes back.
  Building().OnInteractionCancelled();
  EXPECT_EQ(Blocked(), kRoad2);
  EXPECT_EQ(Attached(), (std::vector<bool>{true, false}));
  EXPECT_EQ(Figure(0), start);
  // The dropped detach never frees the waypoint the building still stands on.
  Seconds(1.0f);
  // 1.3 seconds have now passed since the start, well beyond the half second at which the detach
  // was due.
  EXPECT_EQ(Blocked(), kRoad2);
  EXPECT_EQ(Figure(0), start);
  EXPECT_EQ(Building().GetCurrentStateIndex(), 0);

  // A cancel with no switch under way changes nothing.
  Building().OnInteractionCancelled();
  EXPECT_EQ(Blocked(), kRoad2);
  // The next order switches as usual.
  Building().OnInteractionStarted();
  Seconds(0.6f);
  EXPECT_EQ(Blocked(), kRoad1);
}

// Finished before halfway (the hammer): the building now stands on the far waypoint only, and the
// detach that was waiting never frees that one later.
TEST_F(SwitchingBuildingTest, ASwitchFinishedBeforeHalfwayFreesTheWaypointItLeftAtOnce) {
  Building().Initialize();
  Building().OnInteractionStarted();
  Seconds(0.2f);
  // 0.2 seconds in, both waypoints are still blocked, so it is the finish below that must free the
  // near one.
  ASSERT_EQ(Blocked(), kBoth);
  Building().OnInteractionFinished(1);
  EXPECT_EQ(Building().GetCurrentStateIndex(), 1);
  EXPECT_EQ(Blocked(), kRoad1);
  EXPECT_EQ(Attached(), (std::vector<bool>{false, true}));
  // Runs past the moment at which the waiting detach would have fired. It must not act now,
  // because the building stands on Road_1.
  Seconds(1.0f);
  EXPECT_EQ(Blocked(), kRoad1);
  EXPECT_EQ(Attached(), (std::vector<bool>{false, true}));

  // The next order switches back as usual.
  Building().OnInteractionStarted();
  Seconds(0.6f);
  Building().OnInteractionFinished(1);
  EXPECT_EQ(Building().GetCurrentStateIndex(), 0);
  EXPECT_EQ(Blocked(), kRoad2);
  EXPECT_EQ(Attached(), (std::vector<bool>{true, false}));
}

// The building needs exactly two of each: each row breaks one of the two numbers and keeps the
// other right.
TEST(SwitchingBuilding, ABuildingWithoutTwoPositionsAndTwoWaypointsIsNotBuilt) {
  struct Row {
    std::string Name;
    int Switchable;  // switchable states, the rest plain ones
    int Plain;
    std::vector<std::string> WayPoints;
  };
  const std::vector<Row> rows = {
      {"OneWay", 2, 0, {"Road_1"}},
      {"OnePosition", 1, 1, {"Road_1", "Road_2"}},
      {"ThreePositions", 3, 0, {"Road_1", "Road_2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // A new world per row gives each its own log and graph, so an error from one row cannot
    // satisfy the next.
    ObjectWorld w;
    auto& world = w.world.Game->engine->GetWorld();
    Engine::GameObject* root = nullptr;
    SwitchingBuilding* building = nullptr;
    // Make takes one state type for all states, so a mixed building is made from plain states
    // first and then has one exchanged.
    if (row.Plain == 0) {
      auto made = w.Make<SwitchableState, SwitchingBuilding>(row.Name, "Road_1", row.Switchable, 0, nullptr);
      root = made.Root;
      building = static_cast<SwitchingBuilding*>(made.Controller);
    } else {
      auto made = w.Make<BaseState, SwitchingBuilding>(row.Name, "Road_1", row.Switchable + row.Plain, 0, nullptr);
      root = made.Root;
      building = static_cast<SwitchingBuilding*>(made.Controller);
      // Swap the first plain state for a switchable one.
      auto& switchable = made.States[0]->GetGameObject()->Add<SwitchableState>();
      std::vector<Game::Entities::Interactable::IState*> states = {&switchable, made.States[1]};
      // Hands over the mixed list before Initialize, which is where the states are counted.
      building->Construct(states, &w.Graph(), nullptr, nullptr, made.Bus.get(), &w.Tasks(), nullptr);
    }
    for (const std::string& point : row.WayPoints) w.Graph().ToggleSceneObjectAttachment(w.Point(point), *root, true);
    building->Initialize();
    EXPECT_TRUE(w.world.Game->Log->Contains(
        Engine::LogLevel::Error, "Switching building needs two switchable states and two waypoints: " + row.Name));
    // The lookup by name comes after a frame, so that the destruction has taken effect; the root
    // pointer is not used again.
    w.Frame();
    EXPECT_EQ(world.FindByName(row.Name), nullptr);
  }
}

}  // namespace
}  // namespace ObjectsTest
