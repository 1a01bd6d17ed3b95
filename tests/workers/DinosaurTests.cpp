/*
 * Builds the shipped dinosaur prefab and checks how it is composed and how it lives in a level: it
 * walks home, waits there hidden and hungry, is fed, becomes free, does a job and goes home hungry
 * again. The composition tests need only a bare world. Most of the behaviour tests use
 * DinosaurLevel, which must be started first and then stepped through its Run, since that is what
 * numbers the frames in its journal of signals. Feeding is done by hand through the view, and the
 * remaining tests break the cycle by a cancel, an exit, a lost object or a missing house.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Interactable/Signals/ObjectSignals.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "kernel/Workers/Signals/WorkerFreeSignal.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "tests/workers/KindWorld.h"
#include "workers/kinds/Dinosaur/DinosaurHungryController.h"
#include "workers/kinds/Dinosaur/DinosaurHungryView.h"
#include "workers/worker/Handlers/WorkerBonusHandler.h"
#include "workers/worker/Handlers/WorkerInputHandler.h"
#include "workers/worker/Handlers/WorkerPlayingHandler.h"
#include "workers/worker/WorkerModel.h"

namespace KindsTest {
namespace {

using Game::Entities::Interactable::Signals::InteractableCreatedSignal;
using Game::Entities::Interactable::Signals::InteractableDestroyedSignal;
using Game::Entities::Worker::DinosaurHungryController;
using Game::Entities::Worker::Dinosaur::DinosaurHungryView;
namespace WorkerSignals = Game::Managers::WorkerManager::Signals;

constexpr const char* Dinosaur = "prefabs/workers/Dinosaur.json";
// The task time read during the endless wait at home, and also once the dinosaur is free after a
// cancel, so the tests pair it with other conditions.
constexpr float Forever = std::numeric_limits<float>::max();

// Level 0 with a feeding house (its dinosaurs' place is on the road: their walk there, not inclusive,
// ends on the waypoint before it), an object of the dinosaur's type
// on the far bush and a dinosaur on the yard, its house's, in play; what it tells the level is written down with the frame it came in.
struct DinosaurLevel {
  // Declared first because house and bush are built from it by their initialisers, and members are
  // initialised in the order they are declared.
  KindWorld w{TasksTest::TaskWorld::Stage::PreGameplay};
  StandHouse& house = w.HouseWithStand(EWorkerType::DinosaurHungry, "Road_2");
  WorkerLevelTest::YieldingTarget& bush = Object("Bush_2");
  WorkerFacade* dino = nullptr;
  Journal heard;
  int frame = 0;
  // Declared last, so the subscriptions go before the journal and the world their callbacks write
  // to and come from.
  std::vector<DI::Subscription> listening;

  // Also runs as the initialiser of bush, before the members below it exist, so it may touch
  // nothing but w. The name serves as the waypoint's name too.
  WorkerLevelTest::YieldingTarget& Object(const std::string& name) {
    auto& target = w.Target<WorkerLevelTest::YieldingTarget>(name, name);
    target.Type = EWorkerType::DinosaurHungry;
    target.Balance.WorkerType = EWorkerType::DinosaurHungry;
    target.Balance.InteractionTime = 0.5f;
    target.Balance.Give.clear();
    // Announced by hand, after the type is set, so that listeners find the target already marked
    // as the dinosaur's.
    w.Bus().Fire(InteractableCreatedSignal{&target});
    return target;
  }
  // False when the prefab could not be made or play did not begin; the tests assert on it, as dino
  // may be null then.
  bool Start() {
    dino = w.MakeShipped(Dinosaur, EWorkerType::DinosaurHungry, "Yard");
    if (!dino) return false;
    // Before play starts, so that the dinosaur has a building to go to from its first step.
    house.RegisteredWorker(*dino);
    auto note = [this](const char* what, Game::Entities::Workers::IWorker* worker) {
      // Other workers' signals are dropped. An entry reads like "free 57", the word and then the
      // frame, which the tests take apart by position.
      if (worker == dino) heard.push_back(fmt::format("{} {}", what, frame));
    };
    listening.push_back(w.Bus().Subscribe<WorkerSignals::WorkerFreeSignal>(
        [note](const WorkerSignals::WorkerFreeSignal& s) { note("free", s.Worker); }));
    listening.push_back(w.Bus().Subscribe<WorkerSignals::WorkerBusySignal>(
        [note](const WorkerSignals::WorkerBusySignal& s) { note("busy", s.Worker); }));
    listening.push_back(w.Bus().Subscribe<Game::Managers::BonusManager::Signals::UpdateBonusSignal>(
        [this](const Game::Managers::BonusManager::Signals::UpdateBonusSignal& s) {
          // This signal is not matched to a worker, so an entry shows only that the hammer was
          // told, not by whom.
          if (s.BonusType == Game::Managers::BonusManager::BonusType::MultifunctionalHammer)
            heard.push_back(fmt::format("hammer {}", frame));
        }));
    return w.Play({dino});
  }
  DinosaurHungryView& View() { return w.Part<DinosaurHungryView>(*dino); }
  // The counter moves inside the condition, so frames stepped with w.Frame directly are not
  // counted. Callers take a result above 0 as success; a condition that is always false simply
  // lets limit frames pass.
  int Run(const std::function<bool()>& done, int limit = 900) {
    return w.RunUntil([&] {
      ++frame;
      return done();
    }, limit);
  }
  // All three must hold in the same frame: hungry and hidden alone would not show that the endless
  // wait has begun. It gives up after the 900 frames of Run's default.
  bool WaitsHungryAtHome() {
    return Run([&] {
             return View().IsHungry() && View().IsInvisible() && dino->GetLastTimeCurrentTask() == Forever;
           }) > 0;
  }
  Journal Take() {
    Journal out = std::move(heard);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
    // before the next entries.
    heard.clear();
    return out;
  }
};

TEST(DinosaurHungryInstaller, ComposesAZarozidoThatCannotBePickedUpTappedOrSpedUp) {
  KindWorld w;
  WorkerFacade* dino = w.MakeShipped(Dinosaur, EWorkerType::DinosaurHungry);
  ASSERT_NE(dino, nullptr);
  EXPECT_TRUE(dino->IsComposed());
  EXPECT_EQ(dino->GetWorkerType(), EWorkerType::DinosaurHungry);
  // The facade and its model answer differently: code that asks the model sees another type than
  // code that asks the worker.
  EXPECT_EQ(dino->GetWorkerModel().GetWorkerType(), EWorkerType::Zarozido);
  DI::Container& scope = w.ScopeOf(*dino);
  EXPECT_NE(dynamic_cast<DinosaurHungryController*>(&dino->GetWorkerController()), nullptr);
  // The same object under its interface, so whoever feeds through the provider changes the very
  // view the tests look at.
  EXPECT_EQ(&scope.Resolve<Game::Entities::Workers::IHungryProvider>(), &w.Part<DinosaurHungryView>(*dino));
  EXPECT_NE(scope.TryResolve<Game::Entities::Worker::Handlers::WorkerPlayingHandler>(), nullptr);
  // TryResolve gives null for what is not bound, so these two lines state that the handlers are
  // left out of this prefab's scope on purpose of its composition.
  EXPECT_EQ(scope.TryResolve<Game::Entities::Worker::Handlers::WorkerBonusHandler>(), nullptr);
  EXPECT_EQ(scope.TryResolve<Game::Entities::Worker::Handlers::WorkerInputHandler>(), nullptr);
  // Its drawing turns over the other way: facing right it is not mirrored.
  Engine::GameObject& view = w.Part<DinosaurHungryView>(*dino).GetGameObject();
  // Only the sign of the horizontal scale matters here; its size is left open.
  dino->GetViewController().SetDirection(eDirection::BottomRight);
  EXPECT_GT(view.LocalScale().x, 0);
  dino->GetViewController().SetDirection(eDirection::TopLeft);
  EXPECT_LT(view.LocalScale().x, 0);
}

// The object's availability, path and resources signals are declared on a bus of the dinosaur's own
// scope: they reach its scope's listeners and nothing of the level, where they are not declared.
TEST(DinosaurHungryInstaller, DeclaresTheObjectsAvailabilitySignalsInTheWorkersOwnScope) {
  namespace ObjectSignals = Game::Entities::Interactable::Signals;
  KindWorld w;
  WorkerFacade* dino = w.MakeShipped(Dinosaur, EWorkerType::DinosaurHungry);
  ASSERT_NE(dino, nullptr);
  DI::SignalBus& bus = w.ScopeOf(*dino).Resolve<DI::SignalBus>();
  ASSERT_NE(&bus, &w.Bus());
  // A child bus of the level's: declarations made on it stay below, while the level's own remain
  // visible through the parent.
  EXPECT_EQ(bus.Parent(), &w.Bus());
  EXPECT_TRUE(bus.IsDeclared<ObjectSignals::AviabilityChangedSignal>());
  EXPECT_TRUE(bus.IsDeclared<ObjectSignals::PathAviabilityChangedSignal>());
  EXPECT_TRUE(bus.IsDeclared<ObjectSignals::ResourcesAviabilityChangedSignal>());
  EXPECT_FALSE(w.Bus().IsDeclared<ObjectSignals::PathAviabilityChangedSignal>());
  int heard = 0;
  // Held in a local so that the subscription lives through the firing. Counting only a true flag
  // also checks that the payload arrives.
  auto listening = bus.Subscribe<ObjectSignals::PathAviabilityChangedSignal>(
      [&](const ObjectSignals::PathAviabilityChangedSignal& s) { heard += s.Flag ? 1 : 0; });
  bus.Fire(ObjectSignals::PathAviabilityChangedSignal{true});
  EXPECT_EQ(heard, 1);
  // The level's signals still pass through it.
  EXPECT_TRUE(bus.IsDeclared<InteractableDestroyedSignal>());
}

TEST(DinosaurHungryController, StartsByGoingToItsPlaceWaitsThereHungryAndIsFreeOnceFed) {
  DinosaurLevel level;
  ASSERT_TRUE(level.Start());
  WorkerFacade& dino = *level.dino;
  ASSERT_TRUE(level.WaitsHungryAtHome());
  // The wait at home is itself a task, so a hungry dinosaur counts as busy and not as idle.
  EXPECT_EQ(dino.GetWorkerState(), EWorkerState::Busy);
  EXPECT_TRUE(level.View().IsInvisible());
  // Height is left out of the comparison. The house stands at Road_2, and the walk stops one
  // waypoint short of it.
  EXPECT_NEAR((dino.GetGameObject().Position().XY() - level.w.Point("Road_1").GetGameObject().Position().XY()).Length(),
              0, 0.25f);
  level.Take();
  level.View().Feed();
  // Checked before another frame runs: feeding shows the dinosaur at once, while becoming free
  // takes time.
  EXPECT_FALSE(level.View().IsInvisible());
  // Free 0.2 s after it was fed.
  const int fed = level.frame;
  ASSERT_GT(level.Run([&] { return dino.GetWorkerState() == EWorkerState::Free; }, 60), 0);
  // 0.2 s at 30 frames a second is 6 frames; the upper bound of 8 leaves two for the steps between
  // the end of the wait and the change of state.
  EXPECT_GE(level.frame - fed, 6);
  EXPECT_LE(level.frame - fed, 8);
}

TEST(DinosaurHungryController, AfterAJobItIsFreeThenBusyInOneFrameThenHiddenHungryAndTheHammerLooksAgain) {
  DinosaurLevel level;
  // With a second object of its type about, the finished job cannot leave the dinosaur without
  // any, which would end its hunger for good.
  level.Object("Bush_1");
  ASSERT_TRUE(level.Start());
  WorkerFacade& dino = *level.dino;
  ASSERT_TRUE(level.WaitsHungryAtHome());
  level.View().Feed();
  ASSERT_GT(level.Run([&] { return dino.GetWorkerState() == EWorkerState::Free; }, 60), 0);
  // Both journals are emptied so that the entries checked below, which are read by index, begin
  // with the job.
  level.Take();
  level.w.Take();

  ASSERT_TRUE(level.w.Tasks().TryPushTask(level.bush, false));
  // It was fed and free just before, so reaching this state again means the job and the walk home
  // are both over.
  ASSERT_TRUE(level.WaitsHungryAtHome());
  const Journal notes = level.w.Take();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "finished Bush_2 1"), notes.end());
  const Journal heard = level.Take();
  // Busy on the task; at its end free and busy again in the same frame; hungry, the hammer is told.
  ASSERT_GE(heard.size(), 4u) << fmt::format("{}", fmt::join(heard, ", "));
  EXPECT_EQ(heard[0].substr(0, 4), "busy");
  // Skips the five characters of "free ", so "free 57" yields "57", and the next two checks
  // require that same frame number of both entries.
  const std::string end = heard[1].substr(5);
  EXPECT_EQ(heard[1], "free " + end);
  EXPECT_EQ(heard[2], "busy " + end);
  // Taken from the back because the walk home lies between the second busy and this entry, and its
  // length is not fixed.
  EXPECT_EQ(heard.back().substr(0, 6), "hammer");
  EXPECT_TRUE(level.View().IsInvisible());
  EXPECT_EQ(dino.GetWorkerState(), EWorkerState::Busy);
}

TEST(DinosaurHungryController, OnceItsLastObjectIsGoneItIsShownAndNeverHungryAgain) {
  DinosaurLevel level;
  ASSERT_TRUE(level.Start());
  WorkerFacade& dino = *level.dino;
  ASSERT_TRUE(level.WaitsHungryAtHome());
  EXPECT_FALSE(level.View().IsAllFeed());
  // The level has no other object of its type, so this signal takes away the last one. The checks
  // right after it run without a frame in between: the view reacts within the firing.
  level.w.Bus().Fire(InteractableDestroyedSignal{&level.bush});
  EXPECT_TRUE(level.View().IsAllFeed());
  EXPECT_FALSE(level.View().IsHungry());
  EXPECT_FALSE(level.View().IsInvisible());
  ASSERT_GT(level.Run([&] { return dino.GetWorkerState() == EWorkerState::Free; }, 60), 0) << "its wait ends";
  // A walk home after anything is no longer a reason to eat.
  level.Take();
  // Sent home by hand, the same walk that otherwise ends in hunger, to show that the reason to eat
  // is gone and not merely delayed.
  dino.GetWorkerController().GoHomeTask(0);
  level.Run([] { return false; }, 60);
  EXPECT_FALSE(level.View().IsHungry());
  for (const std::string& line : level.Take()) EXPECT_NE(line.substr(0, 6), "hammer");
}

TEST(DinosaurHungryController, ACancelledTaskSendsItHomeWithoutHunger) {
  DinosaurLevel level;
  ASSERT_TRUE(level.Start());
  WorkerFacade& dino = *level.dino;
  ASSERT_TRUE(level.WaitsHungryAtHome());
  // It has to be fed and free first, or it could not take the order that is cancelled below.
  level.View().Feed();
  ASSERT_GT(level.Run([&] { return dino.GetWorkerState() == EWorkerState::Free; }, 60), 0);
  ASSERT_TRUE(level.w.Tasks().TryPushTask(level.bush, false));
  ASSERT_GT(level.Run([&] { return dino.GetAnimationController().GetState() == EAIAnimationState::Moving; }, 30), 0);
  // Ten frames further on, so the cancel meets it on the way to the bush and not at its first
  // step.
  level.Run([] { return false; }, 10);
  dino.CancelTask();
  // Being free is not enough: it must also have stopped walking and have no timed task left, so
  // that hunger would have had its chance to appear.
  ASSERT_GT(level.Run([&] {
              return dino.GetWorkerState() == EWorkerState::Free && !dino.GetMovementController().IsMoving() &&
                     dino.GetLastTimeCurrentTask() == Forever;
            }, 600), 0);
  EXPECT_FALSE(level.View().IsHungry());
  EXPECT_FALSE(level.View().IsInvisible());
}

TEST(DinosaurHungryController, ItsExitSequenceLeavesItsBuildingFirstAndShowsItEvenWhenHungry) {
  DinosaurLevel level;
  ASSERT_TRUE(level.Start());
  WorkerFacade& dino = *level.dino;
  ASSERT_TRUE(level.WaitsHungryAtHome());
  // Clears what the house noted while the dinosaur came in, leaving only the exit to compare.
  level.house.Notes.clear();
  dino.StartExitSequence(nullptr);
  // Compared before any frame runs, so the building is left within the call itself and ahead of
  // the dance.
  EXPECT_EQ(level.house.Notes, (Journal{"exit Dinosaur(Clone)"}));
  level.Run([] { return false; }, 2);
  EXPECT_FALSE(level.View().IsInvisible());
  // Still busy while it dances, so the exit does not pass through a free state in which it could
  // be given work.
  EXPECT_EQ(dino.GetWorkerState(), EWorkerState::Busy);
  EXPECT_EQ(dino.GetAnimationController().GetState(), EAIAnimationState::Dancing);
}

TEST(DinosaurHungryController, ASpawnPointOrADragOnlyWarnsNamingIt) {
  KindWorld w;
  WorkerFacade* dino = w.MakeShipped(Dinosaur, EWorkerType::DinosaurHungry, "Yard");
  ASSERT_NE(dino, nullptr);
  const Engine::Vec3 at = dino->GetGameObject().Position();
  dino->GoToSpawnPoint(w.Point("Bush_2").GetGameObject().Position());
  dino->GetWorkerController().DragAndDrop(at);
  // Ten frames give a walk time to show; the exact comparison of positions below then allows no
  // movement at all.
  w.Frame(10);
  const std::string path = dino->GetGameObject().Path();
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Warning, "DinosaurHungryController: " + path + " does not walk to a spawn point"));
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Warning, "DinosaurHungryController: " + path + " cannot be dragged"));
  EXPECT_EQ(dino->GetGameObject().Position(), at);
}

TEST(DinosaurHungryController, WithoutAFeedingBuildingItsWayHomeIsAnErrorAndItStaysWhereItIs) {
  KindWorld w;
  WorkerFacade* dino = w.MakeShipped(Dinosaur, EWorkerType::DinosaurHungry, "Yard");
  ASSERT_NE(dino, nullptr);
  const Engine::Vec3 at = dino->GetGameObject().Position();
  // Nothing here gives it an order or a house: it tries to go home by itself as the frames run.
  w.Frame(10);
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Error, "DinosaurHungryController: " + dino->GetGameObject().Path() +
                                                    " has no feeding building to go to; it stays where it is"));
  EXPECT_EQ(dino->GetGameObject().Position(), at);
  // Free rather than busy, so a missing building does not leave it stuck in a wait that nothing
  // would end.
  EXPECT_EQ(dino->GetWorkerState(), EWorkerState::Free);
}

}  // namespace
}  // namespace KindsTest
