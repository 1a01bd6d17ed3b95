/*
 * Checks how a handler joins four flags, path, resources, light and frost, into one answer on
 * whether an object is available, and which changes it announces on the object's bus. Each test
 * builds a HandlerWorld, in the briefing or already in play, puts an object at a named waypoint
 * and then moves the flags through signals, the stock or blocks on the path graph. The
 * announcements land in a journal that is emptied when taken, so each expectation lists only what
 * came since the last one. "Rock path 1" is a flag with its new value, while "Rock available"
 * marks a turn of the combined flag in either direction. The last test covers a second handler,
 * for a building's way home.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Cameras/LightSystem.h"
#include "frame/Cameras/LightSystemUpdated.h"
#include "frame/Cameras/MainCamera.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "objects/AviabilityHandler/AviabilityHandler.h"
#include "objects/AviabilityHandler/BuildingPathAviabilityHandler.h"
#include "tests/objects/HandlerWorld.h"
#include "workers/InteractableManager/Signals/FrozenStateChangedSignal.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::AviabilityHandler;
using Game::Entities::Interactable::Handlers::BuildingPathAviabilityHandler;
using Game::Entities::Interactable::Signals::FrozenStateChangedSignal;
using TasksTest::Stack;
using EResourceType = Game::Entities::Enums::EResourceType;

// The names that TakeOnly keeps; entries about workers, tasks or other objects drop out of the
// comparison.
const std::vector<std::string> Heard = {"Rock", "Stone"};

// A controller standing by several waypoints, as an ice object does.
class ManyPointController final : public StateController {
 public:
  std::vector<Game::Managers::PathService::WayPoint*> Points;
  std::vector<Game::Managers::PathService::WayPoint*> GetWayPoints() const override { return Points; }
  // Compares addresses, so a point belongs to the controller only if it is the very same object of
  // the graph.
  bool CheckWayPoint(const Game::Managers::PathService::WayPoint* point) const override {
    for (auto* own : Points)
      if (own == point) return true;
    return false;
  }
};

// Blocks a waypoint with an object attached to it; the graph tells of the change.
Engine::GameObject& Block(HandlerWorld& w, const std::string& wayPoint) {
  auto& rock = w.world.Game->engine->GetWorld().Create("Boulder_" + wayPoint);
  // The last argument attaches with true and detaches with false. The boulder is returned because
  // the same object is needed again to free the point.
  w.Graph().ToggleSceneObjectAttachment(w.Point(wayPoint), rock, true);
  return rock;
}

TEST(AviabilityHandler, BeforePlayTheFlagsWaitAndEnteringGameplaySetsPathThenResourcesThenTheCombinedFlag) {
  // Without a stage argument the world stands before play, and this test depends on it: the flags
  // must not be set by Initialize alone.
  HandlerWorld w;  // in the briefing
  w.Home();
  w.Worker("Worker", "House");
  auto rock = w.Make<CostState>("Rock", "Road_2", 1, 0, nullptr, w.Notes);
  w.Hear(*rock.Bus, "Rock");
  const AviabilityHandler& a = *rock.Aviability;
  rock.Aviability->Initialize();
  EXPECT_FALSE(a.IsPathAvailable());
  EXPECT_FALSE(a.IsResourcesAvailable());
  // Light and frost start as true, since nothing has darkened or frozen the object. Path and
  // resources start as false and have to be found out, which keeps the combined flag down.
  EXPECT_TRUE(a.IsLightAvailable());
  EXPECT_TRUE(a.IsFrozenAvailable());
  EXPECT_FALSE(a.IsAvailable());
  EXPECT_FALSE(rock.Controller->IsAvailable());
  EXPECT_EQ(w.TakeOnly(Heard), TasksTest::Journal{});
  // What happens before play already counts: the object's first state, its waypoint.
  rock.Controller->Initialize();
  // Only the resources are told: the path is still false, so the combined flag has not moved.
  EXPECT_EQ(w.TakeOnly(Heard), TasksTest::Journal{"Rock resources 1"});
  rock.Controller->AttachToPath();
  EXPECT_EQ(w.TakeOnly(Heard), (TasksTest::Journal{"Rock path 1", "Rock available"}));

  // One that heard nothing before play gets every flag on entering it, path first.
  auto& game = w.world.InLevel<Game::Managers::GameManager::IGameManager>();
  // A second handler on the same controller and bus, made after the object's own signals have gone
  // by. Entering gameplay is the first thing it can react to.
  AviabilityHandler late(rock.Controller, *rock.Controller, &game, &w.Tasks(), *rock.Bus, nullptr);
  late.Initialize();
  EXPECT_FALSE(late.IsAvailable());
  w.world.StartGameplay();
  // Two handlers now share the bus, yet there is only one set of entries. The object's own handler
  // already had these values, so it has no change to tell.
  EXPECT_EQ(w.TakeOnly(Heard), (TasksTest::Journal{"Rock path 1", "Rock resources 1", "Rock available"}));
  EXPECT_TRUE(late.IsAvailable());
  EXPECT_TRUE(rock.Controller->IsAvailable());

  // Made in play, a handler has its flags at initialisation.
  AviabilityHandler inPlay(rock.Controller, *rock.Controller, &game, &w.Tasks(), *rock.Bus, nullptr);
  // Construction alone sets nothing; the flags come with Initialize, even when play is already
  // running.
  EXPECT_FALSE(inPlay.IsAvailable());
  inPlay.Initialize();
  EXPECT_EQ(w.TakeOnly(Heard), (TasksTest::Journal{"Rock path 1", "Rock resources 1", "Rock available"}));
  EXPECT_TRUE(inPlay.IsAvailable());
  inPlay.Dispose();
  late.Dispose();
}

TEST(AviabilityHandler, OnlyAChangeOfAFlagIsTold) {
  HandlerWorld w(HandlerWorld::Stage::Gameplay);
  w.Home();
  w.Worker("Worker", "House");
  auto rock = w.Make<CostState>("Rock", "Road_2", 1, 0, nullptr, w.Notes);
  // The cost of 5 wood is set before the controller starts, so the resources begin as unmet and
  // the first journal holds the path only.
  rock.States[0]->Balance.Cost = {Stack(EResourceType::Wood, 5)};
  w.Hear(*rock.Bus, "Rock");
  rock.Controller->Initialize();
  rock.Controller->AttachToPath();
  EXPECT_EQ(w.TakeOnly(Heard), TasksTest::Journal{"Rock path 1"});
  const AviabilityHandler& a = *rock.Aviability;

  struct Step {
    const char* Label;
    std::function<void()> Do;
    TasksTest::Journal Told;
  };
  // Filled by the step that blocks the road and used by the one that frees it. The steps share
  // this world and build on each other, so their order is part of the test.
  Engine::GameObject* boulder = nullptr;
  // The wood adds up over the steps: 4 is short of the cost of 5, one more meets it, and 3 more
  // make 8, which changes nothing. The night has no entry of its own and shows only through the
  // combined flag. When the cost then rises to 99, the resources fall, but the combined flag was
  // already down and stays silent.
  const std::vector<Step> steps = {
      {"the graph changes elsewhere", [&] { w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{}); }, {}},
      {"wood, not enough", [&] { w.Stock().Push({Stack(EResourceType::Wood, 4)}); }, {}},
      {"the object's state changes, the cost still unmet", [&] { rock.Bus->Fire(ObjectSignals::StateChangedSignal{}); }, {}},
      {"enough wood", [&] { w.Stock().Push({Stack(EResourceType::Wood, 1)}); }, {"Rock resources 1", "Rock available"}},
      {"more wood", [&] { w.Stock().Push({Stack(EResourceType::Wood, 3)}); }, {}},
      {"the road is blocked", [&] { boulder = &Block(w, "Road_1"); }, {"Rock path 0", "Rock available"}},
      {"the road is freed", [&] { w.Graph().ToggleSceneObjectAttachment(w.Point("Road_1"), *boulder, false); },
       {"Rock path 1", "Rock available"}},
      {"the night falls on it", [&] { rock.Bus->Fire(ObjectSignals::LightChangeSignal{false}); }, {"Rock available"}},
      {"still dark", [&] { rock.Bus->Fire(ObjectSignals::LightChangeSignal{false}); }, {}},
      {"the cost changes while dark", [&] { rock.States[0]->Balance.Cost = {Stack(EResourceType::Wood, 99)};
                                            rock.Bus->Fire(ObjectSignals::StateChangedSignal{}); },
       {"Rock resources 0"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Label);
    step.Do();
    // The journal is emptied by each step, so an entry told late would turn up under the next
    // label.
    EXPECT_EQ(w.TakeOnly(Heard), step.Told);
  }
  EXPECT_TRUE(a.IsPathAvailable());
  EXPECT_FALSE(a.IsLightAvailable());
  EXPECT_FALSE(rock.Controller->IsLightAvailable());
  EXPECT_FALSE(a.IsAvailable());
}

TEST(AviabilityHandler, FrostOnItsWaypointCancelsItsTaskSilentlyAndAForeignPointChangesNothing) {
  HandlerWorld w(HandlerWorld::Stage::Gameplay);
  w.Home();
  w.Worker("Worker", "House");
  auto rock = w.Object("Rock", "Road_2");
  // The object needs a waiting task, as its removal is what the frost has to bring about.
  ASSERT_TRUE(w.Tasks().TryPushTask(*rock.Controller, false));
  // Throws away what the setup and the push wrote, so that the next journal holds the frost's
  // effects alone.
  w.Take();
  const AviabilityHandler& a = *rock.Aviability;

  // Yard is not the rock's waypoint. The signal reaches the handler all the same, which has to
  // compare the point with the object's own before it acts.
  w.Bus().Fire(FrozenStateChangedSignal{&w.Point("Yard"), true});
  EXPECT_EQ(w.Take(), TasksTest::Journal{});
  EXPECT_TRUE(a.IsFrozenAvailable());
  EXPECT_FALSE(w.Tasks().CheckTaskNotDuplicated(*rock.Controller)) << "its task stays";

  // The system's cancel: a task just pushed goes too.
  w.Bus().Fire(FrozenStateChangedSignal{&w.Point("Road_2"), true});
  // A frame is run before the removal is looked for in the journal.
  w.Frame();
  // The filter would also let the flag entries of the rock through, so finding the removal alone
  // shows that the frozen flag and the combined flag changed without a word.
  EXPECT_EQ(w.TakeOnly({"removed", "Rock "}), TasksTest::Journal{"removed Rock"});
  EXPECT_TRUE(w.Tasks().CheckTaskNotDuplicated(*rock.Controller));
  EXPECT_FALSE(a.IsFrozenAvailable());
  EXPECT_FALSE(a.IsAvailable());
  EXPECT_TRUE(rock.Controller->IsAvailable() == a.IsAvailable());

  w.Bus().Fire(FrozenStateChangedSignal{&w.Point("Road_2"), false});
  EXPECT_EQ(w.TakeOnly(Heard), TasksTest::Journal{});
  EXPECT_TRUE(a.IsFrozenAvailable());
  // Thawing restores the combined flag at once, because the path, resources and light were never
  // lost.
  EXPECT_TRUE(a.IsAvailable());
}

TEST(AviabilityHandler, CheckingOnWaypointsOneReachableWaypointIsEnoughAndNoPathControllerMeansNoPath) {
  HandlerWorld w(HandlerWorld::Stage::Gameplay);
  w.Home();
  w.Worker("Worker", "House");
  Block(w, "Road_1");  // Road_2 and the bushes are cut off from the house
  auto ice = w.Make<CostState, ManyPointController>("Ice", "Bush_1", 1, 0, nullptr, w.Notes);
  // Make returns the controller by its base type. The cast is valid because the template argument
  // above fixed the real type.
  auto& controller = static_cast<ManyPointController&>(*ice.Controller);
  ice.Aviability->SetCheckPathOnWayPoint(true);
  struct Case {
    const char* Label;
    std::vector<std::string> Points;
    bool Path;
  };
  // The block on Road_1 leaves Yard within reach of the house and cuts off Bush_1 and Road_2. One
  // point in reach is enough for the second row, and an empty list counts as no path, not as
  // nothing in the way.
  for (const Case& c : {Case{"cut off", {"Bush_1", "Road_2"}, false}, Case{"one of two", {"Bush_1", "Yard"}, true},
                        Case{"none", {}, false}}) {
    SCOPED_TRACE(c.Label);
    controller.Points.clear();
    for (const auto& name : c.Points) controller.Points.push_back(&w.Point(name));
    // Changing the points fires no signal, so the handler has to be told to look again.
    ice.Aviability->RecalculatePathAviability();
    EXPECT_EQ(ice.Aviability->IsPathAvailable(), c.Path);
    EXPECT_EQ(ice.Aviability->IsGamepadTargetPathAvailable(), c.Path);
  }
  // From the object itself, it is cut off.
  ice.Aviability->SetCheckPathOnWayPoint(false);
  ice.Aviability->RecalculatePathAviability();
  EXPECT_FALSE(ice.Aviability->IsPathAvailable());

  // The first argument is the path controller, null here, while the object itself is still passed
  // as the second. Both path answers then have to be false.
  AviabilityHandler bare(nullptr, controller, &w.world.InLevel<Game::Managers::GameManager::IGameManager>(), &w.Tasks(),
                         *ice.Bus, nullptr);
  bare.SetCheckPathOnWayPoint(true);
  bare.RecalculatePathAviability();
  EXPECT_FALSE(bare.IsPathAvailable());
  EXPECT_FALSE(bare.IsGamepadTargetPathAvailable());
  // This handler was never initialised, so Dispose has to bear being called without Initialize.
  bare.Dispose();
}

TEST(AviabilityHandler, TheFirstLightReadAsksTheNightOverlayForTheObjectsPoint) {
  HandlerWorld w(HandlerWorld::Stage::Gameplay);
  auto* camera = w.world.Level().TryResolve<Game::Managers::CameraManager::MainCamera>();
  ASSERT_NE(camera, nullptr);
  // The signal is declared before the light system gets the bus, and only if it is not there yet.
  if (!w.Bus().IsDeclared<Game::Systems::LightSystem::LightSystemUpdated>())
    w.Bus().DeclareSignal<Game::Systems::LightSystem::LightSystemUpdated>();
  Game::Systems::LightSystem::LightSystem lights(*w.world.Game->engine, *camera, w.Bus(), 1 << 8, nullptr);
  const auto level = w.Point("Road_2").GetGameObject().Scene();
  const Engine::Vec3 lit = w.Point("Road_2").GetGameObject().Position();
  // One light sits exactly on Road_2, where the rock will stand. Nothing lights the house, so the
  // two objects below differ only in where they are.
  lights.RegisterLight({lit.x, lit.y}, 1, level);
  auto make = [&](const std::string& name, const std::string& wayPoint) {
    auto built = w.Make<CostState>(name, wayPoint, 1, 0, nullptr, w.Notes);
    // Replaces the handler that Make built with one that is given the light system as its last
    // argument; the other handlers made by hand in these tests get null there.
    built.Aviability = std::make_unique<AviabilityHandler>(
        built.Controller, *built.Controller, &w.world.InLevel<Game::Managers::GameManager::IGameManager>(), &w.Tasks(),
        *built.Bus, &lights);
    built.Aviability->Initialize();
    return built;
  };
  auto inLight = make("Rock", "Road_2");
  auto inDark = make("Stone", "House");
  // No light signal was sent to either object, so both answers come from asking the light system
  // about the object's place.
  EXPECT_TRUE(inLight.Aviability->IsLightAvailable());
  EXPECT_FALSE(inDark.Aviability->IsLightAvailable());
  // The handlers hold a pointer to the light system, so they are disposed before it.
  inLight.Aviability->Dispose();
  inDark.Aviability->Dispose();
  lights.Dispose();
}

TEST(BuildingPathAviabilityHandler, TheWayHomeIsFalseUntilFirstAskedThenFollowsTheGraphSilently) {
  HandlerWorld w(HandlerWorld::Stage::Gameplay);
  w.Home();
  auto farm = w.Object("Farm", "Road_2");
  w.Take();
  BuildingPathAviabilityHandler handler(*farm.Bus, *farm.Controller, w.Tasks());
  handler.Initialize();
  // The way is open, as the next check shows, but Initialize does not look; the answer is false
  // until something makes the handler ask.
  EXPECT_FALSE(handler.IsPathAvailable());
  // The object's change of state is what makes it ask for the first time.
  farm.Bus->Fire(ObjectSignals::StateChangedSignal{});
  EXPECT_TRUE(handler.IsPathAvailable());
  auto& boulder = Block(w, "Yard");
  // After the first question a change in the graph is enough; the object's bus gets no further
  // signal from the test.
  EXPECT_FALSE(handler.IsPathAvailable());
  EXPECT_EQ(w.TakeOnly({"Farm"}), (TasksTest::Journal{"Farm path 0", "Farm available"}))
      << "only the object's own availability speaks";
  handler.Dispose();
  w.Graph().ToggleSceneObjectAttachment(w.Point("Yard"), boulder, false);
  // The way is free again, so a handler still listening would say true. The old false shows that
  // Dispose ended the listening and left the last answer in place.
  EXPECT_FALSE(handler.IsPathAvailable()) << "no longer listening";
}

}  // namespace
}  // namespace ObjectsTest
