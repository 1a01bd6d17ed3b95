// The teleporter over the bare test level's real graph: two pads on Road_1 and Bush_1, linked through
// Road_2; a walker stands in for a worker and is moved from waypoint to waypoint by hand.
#include <gtest/gtest.h>

#include <optional>

#include "kernel/Path/IPathGraph.h"
#include "kernel/Path/WayPoint.h"
#include "objects/Teleporter/TeleportState.h"
#include "objects/Teleporter/TeleporterMapEntity.h"
#include "tests/objects/ObstacleWorld.h"
#include "tests/workers/AIFakes.h"

namespace ObstacleTest {
namespace {

using Game::Entities::Teleporter::TeleporterMapEntity;
using Game::Entities::Teleporter::States::TeleportState;
using Game::Managers::PathService::WayPoint;
using EState = TeleporterMapEntity::EState;

// A worker on the map: where it last walked, whether it shows, how fast it teleports.
class Walker final : public Engine::Component,
                     public Game::Entities::Workers::IAIFacade,
                     public Game::Entities::Workers::IAIMovementController,
                     public Game::Entities::Workers::IAIViewController {
 public:
  // Set by Step() and returned by GetLatestWayPoint(), which is how the teleporter learns where
  // this walker is.
  WayPoint* Latest = nullptr;
  bool Visible = true;
  float Multiplier = 1;

  // The walker is its own movement and view controller, so what the teleporter sets through either
  // one ends up in the fields above.
  IAIMovementController& GetMovementController() override { return *this; }
  IAIViewController& GetViewController() override { return *this; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return _animation; }
  void Reset() override {}
  void MoveTo(Engine::Vec3, bool) override {}
  void MoveTo(Engine::GameObject&, bool) override {}
  bool IsMoving() const override { return false; }
  void SetSpeedMultiplier(float) override {}
  void SetTeleportMultiplier(float multiplier) override { Multiplier = multiplier; }
  WayPoint* GetLatestWayPoint() const override { return Latest; }
  Engine::Vec2 GetMoveVector() const override { return {}; }
  void SetTotemMultiplier(float) override {}
  void SetVisibility(bool flag) override { Visible = flag; }
  void SetDirection(Game::Entities::Workers::eDirection) override {}
  Engine::Vec3 GetPosition() const override { return {}; }
  void ShowTeleportationEffect() override {}

 private:
  // Declared before the animation, which holds its address: members are built in this order and
  // destroyed in reverse.
  WorkersTest::Journal _journal;
  WorkersTest::FakeAnimation _animation{&_journal};
};

// The pointers refer to components owned by the world, so they are stale once the teleporter
// object is destroyed; a test that builds twice has to clear pads itself.
struct Teleporter : ::testing::Test {
  ObstacleWorld level;
  TeleporterMapEntity* teleporter = nullptr;
  std::vector<TeleportState*> pads;

  // The order matters: the pads are placed first, the root is attached to both waypoints, and only
  // then do Construct and Initialize run, which turn those attachments into the teleporter's
  // waypoints.
  void Build(bool instant) {
    auto& world = level.Runtime().GetWorld();
    auto& root = world.Create("Teleporter", &level.Object("Level"));
    for (const char* pad : {"Road_1", "Bush_1"}) {
      auto& look = world.Create(std::string("Pad_") + pad, &root);
      // Each pad stands exactly on its waypoint, which makes the match between pad state and
      // teleport part unambiguous.
      look.SetPosition(level.Point(pad).GetGameObject().Position());
      auto& state = look.Add<TeleportState>();
      state.Construct(nullptr);
      pads.push_back(&state);
    }
    teleporter = &root.Add<TeleporterMapEntity>();
    teleporter->IsInstantMoving = instant;
    auto& graph = level.world.InLevel<Game::Managers::PathService::IPathGraph>();
    for (const char* pad : {"Road_1", "Bush_1"}) graph.ToggleSceneObjectAttachment(level.Point(pad), root, true);
    teleporter->Construct({pads[0], pads[1]}, graph, &level.Bus());
    teleporter->Initialize();
  }
  Walker& NewWalker() {
    auto& object = level.Runtime().GetWorld().Create("Walker", &level.Object("Level"));
    return object.Add<Walker>();
  }
  // Latest is written first because Teleported() receives only the walker and has to ask it for
  // the waypoint.
  void Step(Walker& walker, const std::string& wayPoint) {
    walker.Latest = &level.Point(wayPoint);
    teleporter->Teleported(walker);
  }
};

TEST_F(Teleporter, ItFreesItsPadsHooksTheirWaypointsAndGivesEachPadStateItsPart) {
  // A fatal failure while the level was being set up does not stop the test body by itself, so
  // each test checks for one before touching the level.
  if (HasFatalFailure()) return;
  Build(false);
  auto& root = teleporter->GetGameObject();
  // Build attached the root to both pads; they must be free again afterwards, or the teleporter
  // would block its own entrances.
  EXPECT_FALSE(level.Point("Road_1").HasSceneObject(root));
  EXPECT_FALSE(level.Point("Bush_1").HasSceneObject(root));
  EXPECT_EQ(teleporter->GetWayPoints(), (std::vector<WayPoint*>{&level.Point("Road_1"), &level.Point("Bush_1")}));
  ASSERT_EQ(teleporter->GetParts().size(), 2u);
  struct Expected {
    const char* Central;
    const char* Inner;
    const char* Outer;
  };
  // Seen from each pad, the inner point leads toward the other pad and the outer point away from
  // it. Road_2 lies between the pads and therefore is the inner point of both parts.
  const Expected expected[] = {{"Road_1", "Road_2", "Yard"}, {"Bush_1", "Road_2", "Bush_2"}};
  for (size_t i = 0; i < 2; ++i) {
    const auto& part = *teleporter->GetParts()[i];
    EXPECT_EQ(part.CentralPoint.Get(), &level.Point(expected[i].Central));
    EXPECT_EQ(part.InnerPoint.Get(), &level.Point(expected[i].Inner));
    EXPECT_EQ(part.OuterPoint.Get(), &level.Point(expected[i].Outer));
    // Compares addresses, so the pad state must hold the very part the teleporter keeps and not an
    // equal one.
    EXPECT_EQ(pads[i]->GetTeleportPart(), &part) << "the pad state nearest to it";
  }
  for (const char* hooked : {"Yard", "Road_1", "Road_2", "Bush_1", "Bush_2"})
    EXPECT_TRUE(level.Point(hooked).IsTeleport()) << hooked;
  // House belongs to neither part, so the hooks stop at the outer points.
  EXPECT_FALSE(level.Point("House").IsTeleport());
  EXPECT_TRUE(pads[0]->IsOpen()) << "open as authored until the first path change";
  const auto box = teleporter->GetBounds();
  // Checks x and then y: the box reaches from centre - half to centre + half, and zero must lie
  // within that range.
  for (int axis = 0; axis < 2; ++axis) {
    const float centre = axis == 0 ? box.Center.x : box.Center.y;
    const float half = (axis == 0 ? box.Size.x : box.Size.y) / 2;
    EXPECT_LE(centre - half, 0.f);
    EXPECT_GE(centre + half, 0.f) << "the origin stays inside";
  }
}

TEST_F(Teleporter, AWorkerCrossingIsHiddenFromTheFirstPadToTheSecondAndSpedUpWhenMovingInstantly) {
  if (HasFatalFailure()) return;
  for (bool instant : {true, false}) {
    SCOPED_TRACE(instant ? "instant" : "walking");
    // The first pass's pads are gone by the second, and Build reads pads[0] and pads[1], so old
    // entries would be used in place of the new ones.
    pads.clear();
    Build(instant);
    auto& walker = NewWalker();
    // Without instant moving the multiplier must stay at 1 the whole way, while hiding works the
    // same in both modes.
    const float fast = instant ? TeleporterMapEntity::InstantMultiplier : 1;
    struct Stop {
      const char* WayPoint;
      bool Visible;
      float Multiplier;
      // Empty means the teleporter keeps no record of the walker.
      std::optional<EState> Tracked;
    };
    // The record is dropped on arrival at the second pad, where the walker shows again; Bush_2
    // then starts a new one as Outer, ready for a trip back.
    const Stop walk[] = {{"Yard", true, 1, EState::Outer},      {"Road_1", false, fast, EState::Enter},
                         {"Road_2", false, fast, EState::Inner}, {"Bush_1", true, 1, std::nullopt},
                         {"Bush_2", true, 1, EState::Outer}};
    for (const Stop& stop : walk) {
      Step(walker, stop.WayPoint);
      EXPECT_EQ(walker.Visible, stop.Visible) << stop.WayPoint;
      EXPECT_EQ(walker.Multiplier, stop.Multiplier) << stop.WayPoint;
      EXPECT_EQ(teleporter->GetTracked(walker), stop.Tracked) << stop.WayPoint;
    }
    level.Runtime().GetWorld().Destroy(teleporter->GetGameObject());
    level.Runtime().GetWorld().Destroy(walker.GetGameObject());
    // The frame runs after both objects are destroyed, so the next pass builds into a level
    // without them.
    level.Frame();
  }
}

TEST_F(Teleporter, AWorkerThatTurnsBackAtAPadIsShownAgainAtItsOuterPoint) {
  if (HasFatalFailure()) return;
  Build(true);
  auto& walker = NewWalker();
  Step(walker, "Yard");
  Step(walker, "Road_1");
  ASSERT_FALSE(walker.Visible);
  // The same waypoint gives a different result from the first visit: coming from Enter, the walker
  // is shown and its record dropped, whereas the first step onto Yard began a record as Outer.
  Step(walker, "Yard");
  EXPECT_TRUE(walker.Visible);
  EXPECT_EQ(walker.Multiplier, 1);
  EXPECT_EQ(teleporter->GetTracked(walker), std::nullopt);
}

TEST_F(Teleporter, ARockOnTheLinkClosesItAndClearingTheRockOpensIt) {
  if (HasFatalFailure()) return;
  Build(false);
  auto& graph = level.world.InLevel<Game::Managers::PathService::IPathGraph>();
  auto& rock = level.Runtime().GetWorld().Create("Rock", &level.Object("Level"));
  // Road_2 is the inner point of both parts, so one rock there closes both pads. The change
  // arrives with the graph call itself, as no frame is run before the check.
  graph.ToggleSceneObjectAttachment(level.Point("Road_2"), rock, true);
  EXPECT_FALSE(pads[0]->IsOpen());
  EXPECT_FALSE(pads[1]->IsOpen());
  graph.ToggleSceneObjectAttachment(level.Point("Road_2"), rock, false);
  EXPECT_TRUE(pads[0]->IsOpen());
  EXPECT_TRUE(pads[1]->IsOpen());
}

TEST_F(Teleporter, AWorkerThatIsGoneIsForgottenAndNoneMadeAfterItInheritsItsPlace) {
  if (HasFatalFailure()) return;
  Build(true);
  auto& first = NewWalker();
  Step(first, "Yard");
  ASSERT_EQ(teleporter->GetTracked(first), EState::Outer);
  level.Runtime().GetWorld().Destroy(first.GetGameObject());
  level.Frame();
  // A new walker may be given the memory of a destroyed one, so a record found by address alone
  // could pass on the old Outer. Several rounds make such reuse more likely.
  for (int i = 0; i < 4; ++i) {
    auto& next = NewWalker();
    // Asked before the first step, so any record found here would have to be left over from an
    // earlier walker.
    EXPECT_EQ(teleporter->GetTracked(next), std::nullopt);
    // Hiding requires a record of Outer first. This walker has none, so standing on the pad does
    // not hide it.
    Step(next, "Road_1");
    EXPECT_TRUE(next.Visible) << "a worker first seen on a pad was never outside it";
    level.Runtime().GetWorld().Destroy(next.GetGameObject());
    level.Frame();
  }
}

}  // namespace
}  // namespace ObstacleTest
