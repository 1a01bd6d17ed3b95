/*
 * Checks the worker's real facade against a level world whose controller and house record their
 * calls. Each test builds its own world, makes a worker from chosen settings and stops at once if
 * none was made. It then calls the facade and reads the outcome from the scope's model, view and
 * collider, from the recorded journals, or from the audio manager. Together the tests pin down
 * which calls are forwarded, which answers come from the model or the settings, and in what order
 * registering, entering and leaving change the worker.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Audio/AudioManager.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/UIHint/IUIHint.h"
#include "platform/physics2d/Collider2D.h"
#include "tests/workers/WorkerLevelWorld.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerView.h"

namespace WorkerLevelTest {
namespace {

using Game::Entities::Workers::WorkerModel;
using Game::Entities::Workers::WorkerView;

// A hint bubble that keeps its type.
class RecordingHint final : public Game::UI::IUIHint {
 public:
  // Value-initialised, so the type read after OnHintShown is one the facade has set, provided it
  // differs from the zero value.
  Game::UI::UIHintType Type{};
  void SetType(Game::UI::UIHintType type) override { Type = type; }
  Game::UI::UIHintType GetHintType() const override { return Type; }
  void FadeVeryFastOut() override {}
  void SetPosition(Engine::Vec3) override {}
  void AddRow(const Game::UI::UIRowDefinition&) override {}
  void FitToScreen() override {}
};

TEST(WorkerFacade, BuildingRegisterMakesTheHomeAndOnlyTheZarozidoHeroChangesType) {
  struct Case {
    EWorkerType Made;
    EWorkerType After;
  };
  // One type that changes and three that must not, including MainHero, which is already the type
  // the first case turns into.
  for (const Case c : {Case{EWorkerType::MainHeroZarozido, EWorkerType::MainHero},
                       Case{EWorkerType::Worker, EWorkerType::Worker}, Case{EWorkerType::Zarozido, EWorkerType::Zarozido},
                       Case{EWorkerType::MainHero, EWorkerType::MainHero}}) {
    SCOPED_TRACE(Game::Entities::Enums::ToString(c.Made));
    // A new world for each case, so no worker or house of an earlier type is left over.
    WorkerLevelWorld w;
    auto* worker = w.Make({.Type = c.Made});
    ASSERT_NE(worker, nullptr);
    auto& house = w.House(c.Made);
    // Before registration the worker has no home and is already Free; Waiting comes from
    // BuildingRegister itself.
    EXPECT_EQ(worker->WorkerProviderBuilding(), nullptr);
    EXPECT_EQ(worker->GetWorkerState(), EWorkerState::Free);

    worker->BuildingRegister(house);
    EXPECT_EQ(worker->WorkerProviderBuilding(), &house);
    EXPECT_EQ(worker->GetWorkerState(), EWorkerState::Waiting);
    EXPECT_EQ(worker->GetWorkerType(), c.After);
    // The model keeps the type the worker was made as.
    EXPECT_EQ(w.Part<WorkerModel>(*worker).GetWorkerType(), c.Made);
  }
}

TEST(WorkerFacade, EnteringHidesItAndLeavingTellsTheHouseFirstAndShowsIt) {
  WorkerLevelWorld w;
  // A level with an object to drop workers on: a worker out of its house can be picked.
  auto& drop = w.Target<TasksTest::TestDroppable>("Drop", "Road_1");
  // Announces the drop object before the worker exists, so the level already knows of it when the
  // collider checks below are made.
  w.Bus().Fire(Game::Entities::Interactable::Signals::InteractableCreatedSignal{&drop});
  auto* worker = w.Make({});
  ASSERT_NE(worker, nullptr);
  auto& house = w.House();
  worker->BuildingRegister(house);
  auto& view = w.Part<WorkerView>(*worker);
  auto* collider = worker->GetCollider();
  ASSERT_NE(collider, nullptr);

  // Leaving without having been inside still reports the exit and frees the worker.
  worker->WorkerExit();
  // The journal is compared as a whole, so a second exit report would fail here as well. The
  // suffix comes from instantiating the prefab.
  EXPECT_EQ(house.Notes, (Journal{"exit Worker(Clone)"}));
  EXPECT_EQ(worker->GetWorkerState(), EWorkerState::Free);
  EXPECT_FALSE(view.IsInvisible());
  EXPECT_TRUE(collider->Enabled());

  // Entered through the house, so that its own count includes the worker and the final check for 0
  // shows that leaving took it out again.
  house.WorkerEnter(*worker);
  EXPECT_EQ(worker->GetWorkerState(), EWorkerState::InBuilding);
  EXPECT_TRUE(worker->IsWorkerInBuilding());
  EXPECT_TRUE(view.IsInvisible());
  EXPECT_FALSE(collider->Enabled());

  worker->WorkerExit();
  EXPECT_EQ(worker->GetWorkerState(), EWorkerState::Free);
  EXPECT_FALSE(worker->IsWorkerInBuilding());
  EXPECT_FALSE(view.IsInvisible());
  EXPECT_TRUE(collider->Enabled());
  EXPECT_EQ(house.WorkerInBuildingCount(), 0);
}

TEST(WorkerFacade, ForwardsToItsControllerAndAnswersFromItsModel) {
  WorkerLevelWorld w;
  auto* worker = w.Make({});
  ASSERT_NE(worker, nullptr);
  auto& controller = w.Part<RecordingController>(*worker);
  // Distinct values that binary floats hold exactly, so each getter below can be traced to the
  // field it should read.
  controller.LastTime = 4.5f;
  controller.Total = 2.25f;

  worker->CancelTask();
  worker->Scary();
  worker->GoToSpawnPoint({2, 3, 0});
  // A null target is allowed and is written as "-" in the journal.
  worker->StartExitSequence(nullptr);
  worker->SetWorkTotemMultiplier(1.5f);
  // The player's cancel drops the task with its callback, then sends the worker home after a second.
  EXPECT_EQ(controller.Calls, (Journal{"CancelTask true", "GoHomeTask 1", "Scary", "GoToSpawnPoint 2 3",
                                       "StartExitSequence -", "SetTotemMultiplier 1.5"}));
  EXPECT_FLOAT_EQ(worker->GetLastTimeCurrentTask(), 4.5f);
  EXPECT_FLOAT_EQ(worker->GetInteractMultiplier(), 2.25f);

  // A finished task is still answered: only the controller clears it.
  auto& rock = w.Target("Rock", "Road_1");
  auto task = std::make_shared<TasksTest::Task>(rock, std::vector<TasksTest::ResourceStack>{}, 0.0f, false,
                                                Game::Managers::TaskManager::ETaskType::Sync);
  // Put straight into the model, past the controller, to show that the facade reads the model and
  // keeps no task of its own.
  w.Part<WorkerModel>(*worker).SetCurrentTask(task);
  EXPECT_EQ(worker->GetCurrentTask(), task);
  EXPECT_EQ(&worker->GetSceneObject(), &worker->GetGameObject());
  EXPECT_EQ(worker->GetIconStack().Enable, "WorkerIconOn");
  EXPECT_EQ(worker->GetIconStack().Disable, "WorkerIconOff");
}

TEST(WorkerFacade, SpeedIsTheAuthoredOneWhateverMultiplierIsInForce) {
  WorkerLevelWorld w;
  auto* worker = w.Make({.Settings = {{"Speed", 2.5}, {"Epsilon", 0.3}}});
  ASSERT_NE(worker, nullptr);
  // Two different factors, so a leak of either would show: 2.5 would become 5, 7.5 or, with both,
  // 15.
  worker->SetSpeedMultiplier(2);
  worker->SetMovementTotemMultiplier(3);
  EXPECT_FLOAT_EQ(worker->GetSpeed(), 2.5f);
  EXPECT_FLOAT_EQ(worker->GetEpsilon(), 0.3f);
  // The work side hears the spell factor too (it tells a running interaction).
  EXPECT_EQ(w.Part<RecordingController>(*worker).Calls, (Journal{"SetSpeedMultiplier 2"}));
}

TEST(WorkerFacade, HintIsTheNoPathOneAboveItsHead) {
  WorkerLevelWorld w;
  auto* worker = w.Make({});
  ASSERT_NE(worker, nullptr);
  // The y value is not zero, so the offset shows as an addition: -2 plus 1.8 gives the -0.2
  // expected below.
  worker->GetGameObject().SetPosition({1, -2, 0});
  RecordingHint hint;
  EXPECT_TRUE(worker->IsShowingHint());
  worker->OnHintShown(hint);
  EXPECT_EQ(hint.Type, Game::UI::UIHintType::ErrorNoPath);
  // Tries the zero value and 1, and expects the same point for both: the side has no influence.
  for (auto side : {Game::UI::EHintPositionType{}, static_cast<Game::UI::EHintPositionType>(1)}) {
    const Engine::Vec3 at = worker->GetHintPosition(side);
    EXPECT_FLOAT_EQ(at.x, 1);
    EXPECT_FLOAT_EQ(at.y, -0.2f);
  }
}

TEST(WorkerFacade, BoundsAreTheCollidersBoxOrAUnitBoxWithoutOne) {
  WorkerLevelWorld w;
  auto* withCollider = w.Make({.Name = "Picked"});
  auto* without = w.Make({.Name = "Plain", .Collider = false});
  ASSERT_NE(withCollider, nullptr);
  ASSERT_NE(without, nullptr);
  // Both workers are moved off the origin after creation, so the boxes must follow the current
  // positions.
  withCollider->GetGameObject().SetPosition({2, 1, 0});
  without->GetGameObject().SetPosition({-1, 3, 0.5f});

  const auto box = withCollider->GetBounds();
  EXPECT_FLOAT_EQ(box.Center.x, 2);
  EXPECT_FLOAT_EQ(box.Center.y, 1);
  EXPECT_FLOAT_EQ(box.Size.x, 1);
  EXPECT_FLOAT_EQ(box.Size.y, 1);
  EXPECT_EQ(without->GetCollider(), nullptr);
  // The fallback box is centred on the object itself, depth 0.5 included, and measures 1 along
  // each axis.
  EXPECT_EQ(without->GetBounds(), (Game::Entities::Interactable::Interfaces::Bounds{{-1, 3, 0.5f}, {1, 1, 1}}));
  // Without a collider entering and leaving still work.
  without->WorkerEnter();
  EXPECT_TRUE(without->IsWorkerInBuilding());
}

TEST(WorkerFacade, WalkingSoundPlaysOneLoopAtATimeAndStops) {
  WorkerLevelWorld w;
  auto* worker = w.Make({.Settings = {{"WorkerAudioSettings", {{"Moving", "Other/ButtonClick"}}}}});
  ASSERT_NE(worker, nullptr);
  auto& audio = w.world.InLevel<Game::Managers::AudioManager::AudioManager>();
  w.Frame(3);  // the clip loads
  // Counted as a baseline, because the level may have sounds of its own playing; the checks below
  // compare against it.
  const std::size_t before = audio.CurrentPlayables().size();

  worker->StopMoveAudio();  // nothing playing: harmless
  worker->PlayMoveAudio();
  EXPECT_EQ(audio.CurrentPlayables().size(), before + 1);
  // Starting again stops the first loop: still one.
  worker->PlayMoveAudio();
  // After a restart or a stop the count is taken one frame later, so the test does not require the
  // old loop to leave the list at once.
  w.Frame();
  EXPECT_EQ(audio.CurrentPlayables().size(), before + 1);
  worker->StopMoveAudio();
  w.Frame();
  EXPECT_EQ(audio.CurrentPlayables().size(), before);
}

TEST(WorkerFacade, DisposingItDestroysTheWorker) {
  WorkerLevelWorld w;
  auto* worker = w.Make({});
  ASSERT_NE(worker, nullptr);
  // Taken before Dispose, because the raw worker pointer must not be used once the object is gone;
  // the handle can still be asked and then answers null.
  Engine::Handle<Engine::GameObject> object(&worker->GetGameObject());
  worker->Dispose();
  // The object is expected to be gone after one frame, not directly after the call.
  w.Frame();
  EXPECT_EQ(object.Get(), nullptr);
}

}  // namespace
}  // namespace WorkerLevelTest
