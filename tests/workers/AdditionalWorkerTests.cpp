/*
 * Checks that an additional worker is composed with its own facade, view and animation controller,
 * and how it then behaves when cut off from its house and when it turns. Each world is built
 * afresh, so no worker, rock or log line carries over from another test. The shipped template is
 * built through MakeShipped or Resident, made-up shapes through MakeKind, which returns null and
 * logs an error when a part is missing. The tests that walk call WorkerExit first, then send the
 * worker off, run frames and read the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/Workers/IAIMovementController.h"
#include "tests/workers/KindWorld.h"
#include "workers/kinds/AdditionalWorker/AdditionalWorkerAnimationController.h"
#include "workers/kinds/AdditionalWorker/AdditionalWorkerFacade.h"
#include "workers/kinds/AdditionalWorker/AdditionalWorkerView.h"
#include "workers/worker/Handlers/WorkerPlayingHandler.h"

namespace KindsTest {
namespace {

using Game::Entities::Worker::AdditionalWorker::AdditionalWorkerAnimationController;
using Game::Entities::Worker::AdditionalWorker::AdditionalWorkerFacade;
using Game::Entities::Worker::AdditionalWorker::AdditionalWorkerView;

constexpr const char* Additional = "prefabs/workers/AdditionalWorker.json";

TEST(AdditionalWorkerInstaller, ComposesItsOwnPartsAndNoPlayingHandler) {
  KindWorld w;
  WorkerFacade* worker = w.MakeShipped(Additional, EWorkerType::Worker);
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(worker->IsComposed());
  EXPECT_NE(dynamic_cast<AdditionalWorkerFacade*>(worker), nullptr);
  DI::Container& scope = w.ScopeOf(*worker);
  // Code that asks the scope for the general WorkerFacade must get this same object, not a second
  // facade beside it.
  EXPECT_EQ(&scope.Resolve<WorkerFacade>(), worker);
  EXPECT_NE(dynamic_cast<AdditionalWorkerView*>(&scope.Resolve<WorkerView>()), nullptr);
  EXPECT_NE(dynamic_cast<AdditionalWorkerAnimationController*>(&worker->GetAnimationController()), nullptr);
  EXPECT_EQ(scope.TryResolve<Game::Entities::Worker::Handlers::WorkerPlayingHandler>(), nullptr);
  // Its sounds reach its own facade.
  EXPECT_TRUE(scope.ResolverFor<AdditionalWorkerFacade>().HasBinding<::Game::Entities::Settings::WorkerAudioSettings>());
}

TEST(AdditionalWorkerInstaller, CutOffFromItsHouseItIsNeverBlockedNorTeleported) {
  KindWorld w(TasksTest::TaskWorld::Stage::PreGameplay);
  FakeHouse& house = w.House();
  WorkerFacade& worker = w.Resident(house, Additional, EWorkerType::Worker);
  ASSERT_TRUE(w.Play({&worker}));
  worker.WorkerExit();
  worker.GoToSpawnPoint(w.Point("Bush_2").GetGameObject().Position());
  // The worker has to be past Road_1 before the rock lands there: only then does the rock cut the
  // way back to the house and not the way ahead. The wait is capped at 300 frames.
  ASSERT_GT(w.RunUntil([&] { return worker.GetMovementController().GetLatestWayPoint() == &w.Point("Road_2"); }, 300), 0);
  auto& rock = w.world.Game->engine->GetWorld().Create("Rock");
  rock.SetPosition(w.Point("Road_1").GetGameObject().Position());
  w.Graph().ToggleSceneObjectAttachment(w.Point("Road_1"), rock, true);
  w.Frame(120);
  EXPECT_FALSE(worker.IsWorkerBlocked());
  EXPECT_EQ(worker.GetWorkerState(), EWorkerState::Free);
  EXPECT_FALSE(w.Part<WorkerView>(worker).IsInvisible()) << "no teleport home";
}

TEST(AdditionalWorkerAnimationController, StandingItFacesDownEveryFrameWalkingItFollowsTheWalkComingHomeItKeepsItsWay) {
  KindWorld w;
  WorkerFacade* worker = w.MakeShipped(Additional, EWorkerType::Worker, "Yard");
  ASSERT_NE(worker, nullptr);
  worker->WorkerExit();
  auto& animation = worker->GetAnimationController();
  // A walk to the far bush: its first leg goes down and right, then up and right.
  worker->GetMovementController().MoveTo(w.Point("Bush_2").GetGameObject().Position(), true);
  // Staying turns the worker to Bottom and Moving turns it along the walk, while Homecoming and
  // Working leave the direction as it was set. The rows share one walk, so the Moving row, in
  // frames three and four, relies on the first leg still being under way.
  struct Row {
    EAIAnimationState State;
    eDirection TurnedTo;  // what something else turned it to before the frame
    eDirection After;
  };
  for (const Row& row : {Row{EAIAnimationState::Staying, eDirection::TopLeft, eDirection::Bottom},
                         Row{EAIAnimationState::Moving, eDirection::TopLeft, eDirection::BottomRight},
                         Row{EAIAnimationState::Homecoming, eDirection::TopLeft, eDirection::TopLeft},
                         Row{EAIAnimationState::Working, eDirection::TopRight, eDirection::TopRight}}) {
    SCOPED_TRACE(static_cast<int>(row.State));
    animation.SetState(row.State);
    // Set after the state, so that any change seen afterwards comes from the frame. In the first
    // two rows it differs from the expected direction, so a controller that did nothing would
    // fail.
    worker->GetViewController().SetDirection(row.TurnedTo);
    w.Frame();
    EXPECT_EQ(KindWorld::Facing(*worker), row.After);
    w.Frame();
    EXPECT_EQ(KindWorld::Facing(*worker), row.After) << "and on the next frame";
  }
}

TEST(AdditionalWorkerInstaller, ATemplateWithoutWhatTheKindNeedsIsNotBuilt) {
  struct Case {
    KindShape Shape;
    std::string Error;
  };
  const std::vector<Case> cases = {
      {{.Name = "PlainFacade", .Installer = "AdditionalWorkerInstaller", .View = "AdditionalWorkerView"},
       "WorkerInstaller: the worker template PlainFacade(Clone) has no AdditionalWorkerFacade on its root; it is not built"},
      {{.Name = "PlainView", .Installer = "AdditionalWorkerInstaller", .Facade = "AdditionalWorkerFacade"},
       "WorkerInstaller: the worker template PlainView(Clone) has no AdditionalWorkerView; it is not built"},
      {{.Name = "NoDown",
        .Installer = "AdditionalWorkerInstaller",
        .Facade = "AdditionalWorkerFacade",
        .View = "AdditionalWorkerView",
        .Poses = {"up_right", "down_right"}},
       "WorkerInstaller: the worker template NoDown(Clone) has no child \"down\" under its view; it is not built"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shape.Name);
    // A new world for each shape, so the logged error can only come from the template built in
    // this pass.
    KindWorld w;
    EXPECT_EQ(w.MakeKind(c.Shape), nullptr);
    EXPECT_TRUE(w.Logged(Engine::LogLevel::Error, c.Error));
  }
}

}  // namespace
}  // namespace KindsTest
