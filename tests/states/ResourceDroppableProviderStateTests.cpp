/*
 * Follows one sack through its life: the field is built, drops a sack, holds back while it lies
 * there, and drops another once it has been carried home. The test orders the work through the
 * task manager, waits with Until, and counts creation signals to prove that each sack is announced
 * once.
 */
#include <limits>

#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "objects/Droppable/DroppableResource.h"
#include "objects/ProducingBuilding/ProducingBuildingStateController.h"
#include "states/ResourceDroppableProviderState/ResourceDroppableProviderState.h"
#include "tests/states/PipelineWorld.h"

namespace PipelineTest {
namespace {

using Game::Entities::Interactable::DroppableResource;
using Game::Entities::Interactable::ProducingBuildingStateController;
using Game::Entities::Interactable::States::ResourceDroppableProviderState;

// The field: built, it drops a sack on its foundation every 6 s of play once the last one is gone.
// The sack joins the graph once, is announced once and is carried home for 2 food.
TEST(ResourceDroppableProviderState, TheFieldDropsASackThatLandsJoinsTheGraphOnceAndIsWorkedAway) {
  PipelineWorld w;
  if (testing::Test::HasFatalFailure()) return;
  auto& field = w.Facade<ProducingBuildingStateController>("Field");
  int created = 0;
  // Subscribed before the field is built, so the first sack cannot be missed. The cast leaves out
  // other interactables. The handle is kept in a variable for the whole test and, declared after
  // created and w, is destroyed before both.
  auto counted = w.Bus().Subscribe<Game::Entities::Interactable::Signals::InteractableCreatedSignal>(
      [&](const auto& signal) {
        if (dynamic_cast<DroppableResource*>(signal.InteractableTarget)) ++created;
      });
  ASSERT_TRUE(w.Tasks().TryPushTask(field, false));
  ASSERT_GE(w.Until([&] { return field.GetCurrentStateIndex() == 1; }, 30), 0) << "the field was never built";
  auto& growing = w.StateOf<ResourceDroppableProviderState>("Field");
  // Just after the build the state reports the largest float instead of a finite time to the next
  // yield.
  EXPECT_EQ(growing.GetLastTime(), std::numeric_limits<float>::max());
  ASSERT_GE(w.Until([&] { return growing.IsResourceDropped(); }, 20), 0) << "no sack was dropped";
  DroppableResource* sack = growing.DroppedResource();
  ASSERT_NE(sack, nullptr);
  EXPECT_TRUE(sack->IsPlaced());
  // An ASSERT, because calling front on an empty list would be undefined.
  ASSERT_EQ(sack->GetWayPoints().size(), 1u);
  EXPECT_NE(sack->GetWayPoints().front(), nullptr) << "landed, it stands on a waypoint";
  EXPECT_EQ(created, 1) << "announced once";
  // Longer than the 6 s period, so a timer that ignored the lying sack would have dropped a second
  // one by now.
  w.Seconds(8);
  EXPECT_EQ(created, 1) << "no second sack while the first lies there";

  // Taken just before the sack is ordered, so food gained earlier does not count towards the 2
  // expected.
  const int food = w.Count(EResourceType::Food);
  ASSERT_TRUE(w.Tasks().TryPushTask(*sack, false));
  EXPECT_GE(w.Until([&] { return w.Count(EResourceType::Food) >= food + 2; }, 30), 0) << "the sack never came home";
  EXPECT_GE(w.Until([&] { return created == 2; }, 20), 0) << "the next sack comes once the first is gone";
}

}  // namespace
}  // namespace PipelineTest
