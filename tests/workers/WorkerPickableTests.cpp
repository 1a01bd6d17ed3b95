// Whether the player's pointer can pick a worker of the base kind as it goes about the level.
#include <gtest/gtest.h>

#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "platform/physics2d/Collider2D.h"
#include "tests/workers/KindWorld.h"

namespace KindsTest {
namespace {

constexpr const char* Worker = "prefabs/workers/Worker.json";

// The worker can be picked exactly in a level with an object to drop it on: not after it comes out
// of its house, nor after it walks to a spawn point, in a level without one.
TEST(WorkerPickable, ComingOutOrWalkingToASpawnPointKeepsThePickAreaAsTheLevelAllows) {
  for (const bool droppable : {false, true}) {
    SCOPED_TRACE(droppable ? "with a droppable object" : "without a droppable object");
    KindWorld w{TasksTest::TaskWorld::Stage::PreGameplay};
    FakeHouse& house = w.House(EWorkerType::Worker);
    WorkerFacade& worker = w.Resident(house, Worker, EWorkerType::Worker);
    Physics2D::Collider2D* collider = worker.GetCollider();
    ASSERT_NE(collider, nullptr);
    if (droppable) {
      auto& drop = w.Target<TasksTest::TestDroppable>("Drop", "Road_1");
      w.Bus().Fire(Game::Entities::Interactable::Signals::InteractableCreatedSignal{&drop});
    }
    ASSERT_TRUE(w.Play({&worker}));

    worker.WorkerExit();
    EXPECT_EQ(worker.GetWorkerState(), EWorkerState::Free);
    EXPECT_EQ(collider->Enabled(), droppable) << "out of its house";
    house.WorkerEnter(worker);
    EXPECT_FALSE(collider->Enabled()) << "inside its house";
    worker.GoToSpawnPoint(w.Point("Yard").GetGameObject().Position());
    EXPECT_EQ(collider->Enabled(), droppable) << "on its way to a spawn point";
  }
}

}  // namespace
}  // namespace KindsTest
