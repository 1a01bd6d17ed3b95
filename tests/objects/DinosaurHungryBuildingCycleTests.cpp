// The dinosaurs' round with their real feeding building: a dinosaur goes to its place and waits to
// be fed, works an object of its type, vanishes hungry at home, and is free again once the building
// has fed it; once no object of its type is left it is never hungry again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/EAIAnimationState.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IHungryProvider.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "objects/WorkerBuilding/DinosaurHungryBuilding.h"
#include "tests/objects/CloudGeyserWorld.h"
#include "workers/kinds/Dinosaur/DinosaurHungryController.h"

namespace HouseTest {
namespace {

using Game::Entities::Interactable::DinosaurHungryBuilding;
using Game::Entities::Workers::EAIAnimationState;
namespace WorkerSignals = Game::Managers::WorkerManager::Signals;

struct DinosaurRound {
  ShippedKindsWorld w;
  WorkerLevelTest::YieldingTarget* rocks = nullptr;
  TestHouse<DinosaurHungryBuilding> house;
  IWorker* dino = nullptr;
  // What the dinosaur and its building told, with the frame: "free 12", "busy 12", "finished 40".
  std::vector<std::string> heard;
  int frame = 0;
  std::vector<DI::Subscription> listening;

  // The building with one dinosaur standing outside, and the rocks of its type on the far bush.
  bool Start() {
    if (testing::Test::HasFatalFailure()) return false;
    rocks = &w.Object("Rocks", "Bush_2", EWorkerType::DinosaurHungry, 0.5f);
    HouseShape shape;
    shape.Name = "DinoHouse";
    shape.States = 3;
    shape.StartState = 1;
    shape.MaximumState = 2;
    shape.Type = EWorkerType::DinosaurHungry;
    shape.Figures = {"Sleep", "Active"};
    shape.Starts = {HouseTest::Start(-0.4f, EStart::Outside), HouseTest::Start(0.4f, EStart::Outside)};
    house = w.MakeHome<DinosaurHungryBuilding>(shape);
    listening.push_back(house.Bus->Subscribe<ObjectSignals::InteractionFinishedSignal>(
        [this] { heard.push_back("finished " + std::to_string(frame)); }));
    house.Building->Initialize();
    if (house.Building->WorkerCount() != 1) return false;
    dino = house.Building->GetWorkers()[0];
    w.Join(*dino);
    auto note = [this](const char* what, IWorker* worker) {
      if (worker == dino) heard.push_back(std::string(what) + " " + std::to_string(frame));
    };
    listening.push_back(w.Bus().Subscribe<WorkerSignals::WorkerFreeSignal>(
        [note](const WorkerSignals::WorkerFreeSignal& s) { note("free", s.Worker); }));
    listening.push_back(w.Bus().Subscribe<WorkerSignals::WorkerBusySignal>(
        [note](const WorkerSignals::WorkerBusySignal& s) { note("busy", s.Worker); }));
    return true;
  }
  WorkerFacade& Dino() { return w.Facade(dino); }
  Game::Entities::Workers::IHungryProvider& Hunger() {
    return dynamic_cast<Game::Entities::Workers::IHungryProvider&>(Dino().GetWorkerView());
  }
  int Run(const std::function<bool()>& done, int limit = 900) {
    return w.RunUntil([&] {
      ++frame;
      return done();
    }, limit);
  }
  // Hidden and hungry at its place, and the building has seen them all hungry.
  bool WaitsHungry() {
    return Run([&] { return Hunger().IsHungry() && Hidden(Dino()) && house.Building->IsInteractable(); }) > 0;
  }
  // The building's own work is done: it feeds its dinosaurs.
  void Feed() {
    house.Building->OnInteractionStarted();
    house.Building->OnInteractionFinished(1);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out = std::move(heard);
    heard.clear();
    return out;
  }
};

TEST(DinosaurHungryBuildingCycle, ADinosaurWorksVanishesHungryAndIsFreeTheDelayAfterItsBuildingFedIt) {
  DinosaurRound round;
  ASSERT_TRUE(round.Start());
  auto& w = round.w;
  DinosaurHungryBuilding& building = *round.house.Building;
  ASSERT_NE(dynamic_cast<Game::Entities::Worker::DinosaurHungryController*>(&round.Dino().GetWorkerController()),
            nullptr);
  // It starts by going to its place and waiting to be fed; the building then shows its sleeping
  // figure and can be ordered.
  ASSERT_TRUE(round.WaitsHungry());
  EXPECT_EQ(round.Dino().GetWorkerState(), EWorkerState::Busy);
  EXPECT_TRUE(round.house.Figures[0]->ActiveSelf());
  round.Take();

  round.Feed();
  EXPECT_FALSE(round.Hunger().IsHungry());
  EXPECT_FALSE(Hidden(round.Dino()));
  EXPECT_TRUE(Near(round.dino->GetSceneObject().Position(), building.GetWorkerPosition(0)));
  EXPECT_FALSE(round.house.Figures[0]->ActiveSelf());
  EXPECT_FALSE(round.house.Figures[1]->ActiveSelf());
  EXPECT_FALSE(building.IsInteractable()) << "fed, it waits for them to be hungry again";
  const int fed = round.frame;
  ASSERT_GT(round.Run([&] { return round.Dino().GetWorkerState() == EWorkerState::Free; }, 60), 0);
  // 0.2 s of frame time, give or take the frame it ends in.
  const double delay = 0.2 / w.world.Game->engine->Time().DeltaTime();
  EXPECT_GE(round.frame - fed, delay);
  EXPECT_LE(round.frame - fed, delay + 2);
  round.Take();

  // Its job: it walks to the rocks, works them, and at the end is free, then busy in the same
  // frame, and goes home to vanish hungry.
  ASSERT_TRUE(w.Tasks().TryPushTask(*round.rocks, false));
  ASSERT_GT(round.Run([&] { return round.Dino().GetAnimationController().GetState() == EAIAnimationState::Working; }),
            0);
  EXPECT_EQ(round.dino->GetCurrentTask()->GetTarget(), round.rocks);
  ASSERT_TRUE(round.WaitsHungry());
  const std::vector<std::string> notes = w.Take();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "finished Rocks 1"), notes.end());
  const std::vector<std::string> heard = round.Take();
  ASSERT_GE(heard.size(), 4u);
  // "busy" on taking the job, then at its end "free" and "busy" in one frame, and the building
  // hears its dinosaurs are all hungry.
  EXPECT_EQ(heard[0].rfind("busy", 0), 0u) << heard[0];
  const auto end = std::find_if(heard.begin() + 1, heard.end(), [](const std::string& s) { return s.rfind("free", 0) == 0; });
  ASSERT_NE(end, heard.end());
  ASSERT_NE(end + 1, heard.end());
  EXPECT_EQ(*(end + 1), "busy " + end->substr(5)) << "free and busy in one frame";
  EXPECT_EQ(heard.back().rfind("finished", 0), 0u) << heard.back();
  EXPECT_EQ(round.Dino().GetWorkerState(), EWorkerState::Busy);

  // Fed again, free again.
  round.Feed();
  ASSERT_GT(round.Run([&] { return round.Dino().GetWorkerState() == EWorkerState::Free; }, 60), 0);
  EXPECT_FALSE(round.Hunger().IsHungry());
}

TEST(DinosaurHungryBuildingCycle, OnceItsLastObjectIsGoneTheDinosaurIsShownAndNeverHungryAgain) {
  DinosaurRound round;
  ASSERT_TRUE(round.Start());
  auto& w = round.w;
  DinosaurHungryBuilding& building = *round.house.Building;
  ASSERT_TRUE(round.WaitsHungry());
  // The last rock goes while the dinosaur waits for food: it shows itself, and its wait ends the
  // delay later, without a feed.
  w.Bus().Fire(Game::Entities::Interactable::Signals::InteractableDestroyedSignal{round.rocks});
  w.world.Game->engine->GetWorld().Destroy(round.rocks->GetGameObject());
  EXPECT_FALSE(round.Hunger().IsHungry());
  EXPECT_TRUE(round.Hunger().IsAllFeed());
  EXPECT_FALSE(Hidden(round.Dino()));
  ASSERT_GT(round.Run([&] { return round.Dino().GetWorkerState() == EWorkerState::Free; }, 60), 0);
  EXPECT_FALSE(building.IsInteractable()) << "nothing to feed";

  // An object of its type that appears later is worked, and the dinosaur comes home free.
  auto& stones = w.Object("Stones", "Bush_1", EWorkerType::DinosaurHungry, 0.5f);
  ASSERT_TRUE(w.Tasks().TryPushTask(stones, false));
  ASSERT_GT(round.Run([&] { return round.Dino().GetAnimationController().GetState() == EAIAnimationState::Working; }),
            0);
  // Home again when the work is done (the finished task is still its last one).
  ASSERT_GT(round.Run([&] {
              return !w.Tasks().GetTaskForTarget(stones) && round.Dino().GetWorkerState() == EWorkerState::Free;
            }),
            0);
  round.Run([] { return false; }, 30);
  EXPECT_FALSE(round.Hunger().IsHungry());
  EXPECT_FALSE(Hidden(round.Dino()));
  EXPECT_EQ(round.Dino().GetWorkerState(), EWorkerState::Free);
  EXPECT_FALSE(building.IsInteractable());
}

}  // namespace
}  // namespace HouseTest
