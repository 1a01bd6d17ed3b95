// The depth sorter: depth from height and layer, static entities once, tracked ones only in frames
// where they moved, after every other late step; and the map entities' own registration.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "tests/frame/HeadlessTestEngine.h"
#include "workers/AlignManager/AlignManager.h"
#include "workers/AlignManager/MapEntity.h"

namespace {

using Game::Components::EVirtualLayer;
using Game::Entities::MapEntity;
using Game::Managers::AlignManager::AlignManager;

// Moves its object up by one in every late step, as a late-ticking mover would.
struct LateMover final : Engine::Component {
  void LateUpdate() override {
    auto p = GetGameObject().Position();
    GetGameObject().SetPosition({p.x, p.y + 1, p.z});
  }
};

class AlignManagerTest : public ::testing::Test {
 protected:
  FrameTest::HeadlessTestEngine core{1.0 / 30.0};
  AlignManager align{*core.engine};

  ~AlignManagerTest() override { align.Dispose(); }

  // An entity at `position` whose transform reports no change yet.
  MapEntity& Entity(Engine::Vec3 position, EVirtualLayer layer = EVirtualLayer::Layer5, bool isStatic = false) {
    Engine::GameObject& object = core.engine->GetWorld().Create("Entity");
    object.SetPosition(position);
    object.SetStatic(isStatic);
    object.ClearChangedFlag();
    auto& entity = object.Add<MapEntity>();
    entity.Layer = layer;
    return entity;
  }
  float Depth(MapEntity& entity) { return entity.GetTransform().Position().z; }
  void Step() { core.engine->StepFrame(); }
};

TEST_F(AlignManagerTest, DepthIsHeightLessTwentyPerLayer) {
  struct Case {
    Engine::Vec3 Position;
    EVirtualLayer Layer;
    float Depth;
  };
  const Case cases[] = {
      {{0, 3, 50}, EVirtualLayer::Layer5, -97},
      {{0, 3, 50}, EVirtualLayer::Layer6, -117},
      {{4, -2, 1}, EVirtualLayer::Layer0, -2},
      {{1, 0.5f, 0}, EVirtualLayer::Layer10, -199.5f},
  };
  for (const Case& c : cases) {
    MapEntity& entity = Entity(c.Position, c.Layer);
    AlignManager::Realign(entity);
    const Engine::Vec3 p = entity.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.z, c.Depth) << "layer " << static_cast<int>(c.Layer) << ", y " << c.Position.y;
    EXPECT_FLOAT_EQ(p.x, c.Position.x);
    EXPECT_FLOAT_EQ(p.y, c.Position.y);
  }
}

TEST_F(AlignManagerTest, ATrackedEntityIsAlignedAtTheEndOfFramesInWhichItMoved) {
  MapEntity& entity = Entity({0, 3, 42});
  align.Register(entity);
  EXPECT_FLOAT_EQ(Depth(entity), 42) << "not aligned at registration";
  Step();
  EXPECT_FLOAT_EQ(Depth(entity), 42) << "it did not move";

  entity.GetTransform().SetPosition({0, 1, 42});
  Step();
  EXPECT_FLOAT_EQ(Depth(entity), 1 - 100);
  EXPECT_FALSE(entity.GetTransform().ChangedFlag());

  // Only the flag says that it moved: a cleared flag means no work.
  entity.GetTransform().SetPosition({0, 2, 7});
  entity.GetTransform().ClearChangedFlag();
  Step();
  EXPECT_FLOAT_EQ(Depth(entity), 7);

  // A layer change takes effect at the next move.
  entity.Layer = EVirtualLayer::Layer6;
  entity.GetTransform().SetPosition({0, 2, 7});
  Step();
  EXPECT_FLOAT_EQ(Depth(entity), 2 - 120);
}

TEST_F(AlignManagerTest, AStaticEntityIsAlignedOnceAtRegistrationAndNotTracked) {
  MapEntity& entity = Entity({0, 3, 42}, EVirtualLayer::Layer5, true);
  align.Register(entity);
  EXPECT_FLOAT_EQ(Depth(entity), -97);
  EXPECT_EQ(align.TrackedCount(), 0);
  entity.GetTransform().SetPosition({0, 0, 5});
  Step();
  EXPECT_FLOAT_EQ(Depth(entity), 5);
}

TEST_F(AlignManagerTest, RegisteringTwiceTracksOnceAndUnregisteringStopsIt) {
  MapEntity& entity = Entity({0, 3, 42});
  MapEntity& other = Entity({0, 1, 42});
  align.Register(entity);
  align.Register(entity);
  align.Register(other);
  EXPECT_EQ(align.TrackedCount(), 2);
  align.Unregister(entity);
  align.Unregister(entity);
  EXPECT_EQ(align.TrackedCount(), 1);
  entity.GetTransform().SetPosition({0, 3, 42});
  other.GetTransform().SetPosition({0, 1, 42});
  Step();
  EXPECT_FLOAT_EQ(Depth(entity), 42);
  EXPECT_FLOAT_EQ(Depth(other), -99);
}

TEST_F(AlignManagerTest, RunsAfterTheOtherLateStepsOfTheFrame) {
  MapEntity& entity = Entity({0, 0, 42});
  entity.GetGameObject().Add<LateMover>();
  align.Register(entity);
  Step();
  EXPECT_FLOAT_EQ(entity.GetTransform().Position().y, 1);
  EXPECT_FLOAT_EQ(Depth(entity), 1 - 100) << "the move of this frame's late step is aligned in this frame";
}

TEST_F(AlignManagerTest, AnEntityWhoseObjectIsGoneIsSkipped) {
  MapEntity& entity = Entity({0, 0, 42});
  MapEntity& other = Entity({0, 2, 42});
  align.Register(entity);
  align.Register(other);
  core.engine->GetWorld().Destroy(entity.GetGameObject());
  Step();  // the object goes at the end of this frame; the entity was never unregistered
  other.GetTransform().SetPosition({0, 2, 42});
  Step();
  EXPECT_FLOAT_EQ(Depth(other), -98);
}

// A map entity takes the scope's sorter, registers when its scope initialises it and unregisters
// when its object is destroyed; one destroyed after the sorter's scope is gone leaves it alone.
TEST_F(AlignManagerTest, AMapEntityRegistersWithItsScopesSorterAndLeavesWhenDestroyed) {
  DI::Container scope;
  scope.Bind<AlignManager>().FromInstance(align);
  MapEntity& entity = Entity({0, 3, 42});
  DI::Resolver resolver(scope, &typeid(MapEntity));
  entity.Construct(resolver);
  EXPECT_EQ(align.TrackedCount(), 0);
  entity.Initialize();
  EXPECT_EQ(align.TrackedCount(), 1);
  core.engine->GetWorld().Destroy(entity.GetGameObject());
  Step();
  EXPECT_EQ(align.TrackedCount(), 0);

  // The level's scope is disposed (and its sorter freed) before the scene's objects go.
  auto levelAlign = std::make_unique<AlignManager>(*core.engine);
  DI::Container level;
  level.Bind<AlignManager>().FromInstance(*levelAlign);
  MapEntity& late = Entity({0, 3, 42});
  DI::Resolver levelResolver(level, &typeid(MapEntity));
  late.Construct(levelResolver);
  late.Initialize();
  EXPECT_EQ(levelAlign->TrackedCount(), 1);
  level.Dispose();
  levelAlign.reset();
  core.engine->GetWorld().Destroy(late.GetGameObject());
  Step();
}

TEST_F(AlignManagerTest, AMapEntityWithoutASorterStillTicks) {
  struct Counting final : MapEntity {
    int Ticks = 0;
    void Tick() override { ++Ticks; }
  };
  DI::Container scope;
  Engine::GameObject& object = core.engine->GetWorld().Create("Decoration");
  auto& entity = object.Add<Counting>();
  DI::Resolver resolver(scope, &typeid(Counting));
  entity.Construct(resolver);
  entity.Initialize();
  Step();
  Step();
  EXPECT_EQ(entity.Ticks, 2);
  core.engine->GetWorld().Destroy(object);
  Step();
}

}  // namespace
