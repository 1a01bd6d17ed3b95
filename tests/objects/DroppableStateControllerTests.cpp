#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kernel/Interactable/IDroppableTarget.h"
#include "objects/Droppable/DroppableStateController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsQuery.h"
#include "tests/objects/ObjectWorld.h"
#include "workers/ai/AIDropTask.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::DroppableStateController;
using Game::Entities::Interactable::IDroppableTarget;

// A stage that takes dropped workers while it is open.
class PitState final : public Engine::Component, public IState, public IDroppableTarget {
 public:
  bool Open = true;
  bool IsDroppableState() const override { return Open; }
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
};

// A stage that knows nothing of dropped workers.
class FieldState final : public Engine::Component, public IState {
 public:
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
};

// The object answers from whichever stage is current: an open pit yes, a closed pit no, a stage
// without the contract no; and the drop search, which knows only the contract, follows it.
TEST(DroppableStateController, TakesDroppedWorkersWhenItsCurrentStateDoes) {
  ObjectWorld w;
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  auto o = w.Make<PitState, DroppableStateController>("Pit", "Road_1", 3, 0, nullptr);
  auto& field = w.world.Game->engine->GetWorld().Create("Pit_field", o.Root).Add<FieldState>();
  o.Controller->States.push_back(&field);
  o.States[1]->Open = false;
  o.Root->Add<Physics2D::CircleCollider2D>();
  Physics2D::PhysicsQuery physics(w.world.Game->engine->GetWorld());
  const Engine::Vec2 at = o.Root->Position().XY();

  auto* droppable = dynamic_cast<IDroppableTarget*>(o.Controller);
  ASSERT_NE(droppable, nullptr);
  struct Case {
    int State;
    bool Droppable;
  };
  for (const Case c : {Case{0, true}, Case{1, false}, Case{3, false}, Case{0, true}}) {
    SCOPED_TRACE(c.State);
    o.Controller->SetState(c.State);
    ASSERT_EQ(o.Controller->GetCurrentStateIndex(), c.State);
    EXPECT_EQ(droppable->IsDroppableState(), c.Droppable);
    EXPECT_EQ(Game::AI::AIDropTask::FindDropTarget(physics, at, at, 2), c.Droppable ? o.Root : nullptr);
  }
}

TEST(DroppableStateController, IsAuthoredByItsName) {
  ObjectWorld w;
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  const auto* entry = w.world.Game->engine->Registry().Find("DroppableStateController");
  ASSERT_NE(entry, nullptr);
  const std::unique_ptr<Engine::Component> made = entry->Create();
  EXPECT_NE(dynamic_cast<DroppableStateController*>(made.get()), nullptr);
}

}  // namespace
}  // namespace ObjectsTest
