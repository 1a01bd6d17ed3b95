/*
 * Checks the flying worker from its template to its way home, by composing it in a small level and
 * firing the game's signals by hand. Objects announced on the bus become candidates; the change to
 * the briefing or the first droppable object makes the input handler pick the nearest of them, and
 * a press on the cloud turns that pick into a task its controller flies to. Objects therefore have
 * to be registered before the moment of picking. The tests of picking, pressing and flying share
 * one helper that announces objects and sends presses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/Input/Signals/InputPreDownSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/Signals/InteractableCreatedSignal.h"
#include "kernel/Interactable/Signals/InteractableDestroyedSignal.h"
#include "kernel/Tasks/Task.h"
#include "kernel/WindowManager/IOpenedWindows.h"
#include "frame/GameManager/GamePauseManager.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/workers/KindWorld.h"
#include "workers/ai/AIDragAndDropTask.h"
#include "workers/kinds/Cloud/CloudAnimationController.h"
#include "workers/kinds/Cloud/CloudController.h"
#include "workers/kinds/Cloud/CloudInputHandler.h"
#include "workers/kinds/Cloud/CloudView.h"
#include "workers/worker/Handlers/WorkerInputHandler.h"
#include "workers/worker/IWorkerController.h"

namespace KindsTest {
namespace {

using Game::Entities::Interactable::Signals::InteractableCreatedSignal;
using Game::Entities::Interactable::Signals::InteractableDestroyedSignal;
using Game::Entities::Worker::Cloud::CloudAnimationController;
using Game::Entities::Worker::Cloud::CloudView;
using Game::Entities::Worker::Handlers::CloudInputHandler;
using Game::Managers::InputManager::Signals::InputPreDownSignal;
using Game::Managers::InputManager::Signals::WorkerDropedSignal;

constexpr const char* Cloud = "prefabs/workers/Cloud.json";
const Animation::ParameterId Hello = Animation::Animator::StringToHash("hello");
const Animation::ParameterId Action = Animation::Animator::StringToHash("action");

// Level 0 with objects of the cloud's type registered with the level's object registry.
struct CloudLevel {
  // Stops before play, so that a test can register objects first and start the play itself where
  // it needs it.
  KindWorld w{TasksTest::TaskWorld::Stage::PreGameplay};

  // Position and type are set before the signal goes out, so whoever hears it sees the final
  // values; the default type makes the object a candidate for the cloud.
  TasksTest::TestTarget& Object(const std::string& name, Engine::Vec3 at, EWorkerType type = EWorkerType::Cloud) {
    auto& target = w.Target<WorkerLevelTest::YieldingTarget>(name, "Bush_2");
    target.GetGameObject().SetPosition(at);
    target.Type = type;
    target.Balance.Give.clear();
    w.Bus().Fire(InteractableCreatedSignal{&target});
    return target;
  }
  // A droppable object: the cloud can be pressed from then on.
  void Droppable() {
    auto& drop = w.Target<TasksTest::TestDroppable>("Drop", "Road_1");
    // Typed for another worker, so it makes the cloud pressable without becoming a target the
    // cloud could pick.
    drop.Type = EWorkerType::Worker;
    w.Bus().Fire(InteractableCreatedSignal{&drop});
  }
  CloudInputHandler& Input(WorkerFacade& cloud) { return w.Part<CloudInputHandler>(cloud); }
  // The signal names the pressed object directly and no collider is queried, so a press reaches
  // the handler even while the cloud's collider is off.
  void Press(WorkerFacade& cloud) {
    w.Bus().Fire(InputPreDownSignal{&cloud.GetGameObject(), cloud.GetGameObject().Position().XY()});
  }
};

TEST(CloudInstaller, ComposesTheFlyingWorkerWithItsOnePoseAndItsOwnInput) {
  KindWorld w;
  WorkerFacade* cloud = w.MakeShipped(Cloud, EWorkerType::Cloud);
  ASSERT_NE(cloud, nullptr);
  EXPECT_TRUE(cloud->IsComposed());
  DI::Container& scope = w.ScopeOf(*cloud);
  EXPECT_NE(dynamic_cast<Game::Entities::Worker::Cloud::CloudController*>(&cloud->GetWorkerController()), nullptr);
  EXPECT_NE(dynamic_cast<CloudAnimationController*>(&cloud->GetAnimationController()), nullptr);
  EXPECT_NE(dynamic_cast<CloudView*>(&cloud->GetViewController()), nullptr);
  EXPECT_NE(scope.TryResolve<CloudInputHandler>(), nullptr);
  EXPECT_EQ(scope.TryResolve<Game::Entities::Worker::Handlers::WorkerInputHandler>(), nullptr);
  EXPECT_TRUE(scope.HasBinding<Game::AI::AIDragAndDropTask::Factory>());
  // Whatever way it is turned, it shows its one pose, never mirrored.
  auto* pose = cloud->GetGameObject().Find("View")->Find("down")->Get<Render::SpriteRenderer>();
  Engine::GameObject& view = *cloud->GetGameObject().Find("View");
  // Mirroring would show as a change of sign in this scale, so the value before any turn is kept
  // for comparison.
  const float scale = view.LocalScale().x;
  for (eDirection d : {eDirection::TopRight, eDirection::BottomRight, eDirection::Bottom, eDirection::TopLeft,
                       eDirection::BottomLeft}) {
    cloud->GetViewController().SetDirection(d);
    EXPECT_TRUE(pose->Enabled());
    EXPECT_EQ(view.LocalScale().x, scale);
  }
  // A direction given as a vector, here to the left and up, goes through the animation controller
  // instead of the view and still has to end as Bottom.
  cloud->GetAnimationController().SetDirection({-1, 1});
  EXPECT_EQ(KindWorld::Facing(*cloud), eDirection::Bottom);
  cloud->GetViewController().SetVisibility(false);
  EXPECT_FALSE(pose->Enabled());
  cloud->GetViewController().SetVisibility(true);
  EXPECT_TRUE(pose->Enabled());
  EXPECT_EQ(KindWorld::Facing(*cloud), eDirection::Bottom);
}

TEST(CloudInstaller, ATemplateWithoutItsViewOrItsPoseIsNotBuilt) {
  struct Case {
    KindShape Shape;
    std::string Error;
  };
  const std::vector<Case> cases = {
      {{.Name = "NoDown", .Installer = "CloudInstaller", .Type = EWorkerType::Cloud, .View = "CloudView",
        .Poses = {"up_right", "down_right"}},
       "WorkerInstaller: the worker template NoDown(Clone) has no child \"down\" under its view; it is not built"},
      {{.Name = "PlainView", .Installer = "CloudInstaller", .Type = EWorkerType::Cloud},
       "WorkerInstaller: the worker template PlainView(Clone) has no CloudView; it is not built"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shape.Name);
    // A fresh world for each case keeps the error logged for one template from satisfying the
    // check of the next.
    KindWorld w;
    EXPECT_EQ(w.MakeKind(c.Shape), nullptr);
    EXPECT_TRUE(w.Logged(Engine::LogLevel::Error, c.Error));
  }
  // Its one pose is all it needs.
  KindWorld w;
  EXPECT_NE(w.MakeKind({.Name = "OnlyDown", .Installer = "CloudInstaller", .Type = EWorkerType::Cloud,
                        .View = "CloudView", .Poses = {"down"}}),
            nullptr);
}

TEST(CloudInputHandler, ServesTheNearestObjectOfItsTypeTheFirstRegisteredOnATie) {
  CloudLevel level;
  auto& w = level.w;
  WorkerFacade* cloud = w.MakeShipped(Cloud, EWorkerType::Cloud);
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(level.Input(*cloud).GetTaskTarget(), nullptr);
  // Equal distances from the cloud at the house (-3, 0); a nearer object of another type.
  auto& first = level.Object("Left", {-3, 2, 0});
  // Left is 2 above the cloud and Right 2 to its side, so the order of registration decides;
  // Other, at 0.5, would win if the type were ignored.
  level.Object("Right", {-1, 0, 0});
  level.Object("Other", {-3, 0.5f, 0}, EWorkerType::Worker);
  // The world is built at this stage already, so the change is announced by hand to give the
  // handler its moment to pick.
  const auto briefing = [&] {
    w.Bus().Fire(Game::Managers::GameManager::Signals::GameStateChangedSignal{
        Game::Managers::GameManager::GameState::PreGameplay, Game::Managers::GameManager::GameState::LevelLoading});
  };
  briefing();
  EXPECT_EQ(level.Input(*cloud).GetTaskTarget(), &first);
  // A nearer one appearing later is not taken until the next of those moments: the first droppable.
  auto& nearer = level.Object("Near", {-3, 1, 0});
  EXPECT_EQ(level.Input(*cloud).GetTaskTarget(), &first);
  // Near is 1 away against Left's 2, yet it is taken up just when the first droppable makes the
  // handler pick again.
  level.Droppable();
  EXPECT_EQ(level.Input(*cloud).GetTaskTarget(), &nearer);
}

TEST(CloudInputHandler, ItsColliderIsOnOnlyInALevelWithDroppableObjects) {
  CloudLevel level;
  auto& w = level.w;
  WorkerFacade* cloud = w.MakeShipped(Cloud, EWorkerType::Cloud);
  ASSERT_NE(cloud, nullptr);
  ASSERT_NE(cloud->GetCollider(), nullptr);
  EXPECT_FALSE(cloud->GetCollider()->Enabled());
  // No frame runs between the signal and the check: the collider has to switch while the signal is
  // being handled.
  level.Droppable();
  EXPECT_TRUE(cloud->GetCollider()->Enabled());
}

// Coming out of its geyser turns a worker's collider on; the cloud's stays off until the level has
// a droppable object, and a press on it then still does nothing.
TEST(CloudInputHandler, ComingOutOfItsHomeLeavesItsColliderOffInALevelWithoutDroppableObjects) {
  CloudLevel level;
  auto& w = level.w;
  FakeHouse& geyser = w.House(EWorkerType::Cloud);
  WorkerFacade& cloud = w.Resident(geyser, Cloud, EWorkerType::Cloud);
  ASSERT_NE(cloud.GetCollider(), nullptr);
  ASSERT_TRUE(w.Play({&cloud}));
  cloud.WorkerExit();
  EXPECT_EQ(cloud.GetWorkerState(), EWorkerState::Free);
  EXPECT_FALSE(cloud.GetCollider()->Enabled());
  level.Droppable();
  EXPECT_TRUE(cloud.GetCollider()->Enabled());
  // Two conditions have to hold for the collider to be on: the cloud is out and the level has a
  // droppable object. Here the second holds and the first ends, so it goes off, and the next exit
  // alone brings it back.
  geyser.WorkerEnter(cloud);
  EXPECT_FALSE(cloud.GetCollider()->Enabled()) << "hidden in its geyser";
  cloud.WorkerExit();
  EXPECT_TRUE(cloud.GetCollider()->Enabled());
}

// The windows, as far as a press asks them: whether the tutorial overlay is up.
class TutorialWindows final : public Game::UI::Windows::IOpenedWindows {
 public:
  bool Showing = false;
  bool HasOpenedWindows() const override { return Showing; }
  bool IsTutorialWindowShowing() const override { return Showing; }
};

// A press on the free cloud, in play or paused, with or without the tutorial up, and a press on
// something else: only a press that counts pushes its task, which ignores cancels.
TEST(CloudInputHandler, APressThatCountsPushesATaskThatIgnoresCancels) {
  struct Case {
    std::string Name;
    bool Paused = false;
    bool Tutorial = false;
    bool PressElsewhere = false;
    bool Pushed = false;
  };
  // Members left out of a row are false, so a row without Pushed expects no task.
  const std::vector<Case> cases = {
      {.Name = "in play", .Pushed = true},
      {.Name = "on something else", .PressElsewhere = true},
      {.Name = "paused", .Paused = true},
      {.Name = "paused with the tutorial showing", .Paused = true, .Tutorial = true, .Pushed = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CloudLevel level;
    auto& w = level.w;
    TutorialWindows windows;
    windows.Showing = c.Tutorial;
    w.world.Level().Bind<Game::UI::Windows::IOpenedWindows>().FromInstance(windows);
    FakeHouse& geyser = w.House(EWorkerType::Cloud);
    auto& object = level.Object("Puddle", {2, 1, 0});
    WorkerFacade& cloud = w.Resident(geyser, Cloud, EWorkerType::Cloud);
    ASSERT_TRUE(w.Play({&cloud}));
    cloud.WorkerExit();
    w.world.InLevel<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(c.Paused);
    if (c.PressElsewhere)
      w.Bus().Fire(InputPreDownSignal{&geyser.GetGameObject(), {}});
    else
      level.Press(cloud);
    // Looked up with no frame in between: a press that counts pushes its task while the signal is
    // handled.
    auto task = w.Tasks().GetTaskForTarget(object);
    if (!c.Pushed) {
      EXPECT_EQ(task, nullptr);
      continue;
    }
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->IsIgnoreCancel());
    // Becoming busy takes running frames, so the second press is tried only in the row played
    // without a pause.
    if (c.Paused) continue;
    // Busy, a second press pushes nothing more.
    ASSERT_GT(w.RunUntil([&] { return cloud.GetWorkerState() == EWorkerState::Busy; }, 10), 0);
    object.Notes = nullptr;
    level.Press(cloud);
    EXPECT_EQ(w.Tasks().GetTaskForTarget(object), task);
  }
}

TEST(CloudInputHandler, AnObjectDestroyedSinceItWasPickedCountsAsNoneAndAPressDoesNothing) {
  CloudLevel level;
  auto& w = level.w;
  FakeHouse& geyser = w.House(EWorkerType::Cloud);
  auto& object = level.Object("Puddle", {2, 1, 0});
  WorkerFacade& cloud = w.Resident(geyser, Cloud, EWorkerType::Cloud);
  ASSERT_TRUE(w.Play({&cloud}));
  cloud.WorkerExit();
  ASSERT_EQ(level.Input(cloud).GetTaskTarget(), &object);
  w.Take();
  // The signal says that the object is leaving, while Destroy frees it later, at the end of a
  // frame. In between the pointer is still good but must no longer count.
  w.Bus().Fire(InteractableDestroyedSignal{&object});
  w.world.Game->engine->GetWorld().Destroy(object.GetGameObject());
  // Gone at once, and still gone once the object is freed.
  EXPECT_EQ(level.Input(cloud).GetTaskTarget(), nullptr);
  level.Press(cloud);
  // These frames let the object be freed, so from here on the handler must do without its old
  // pointer; following it would read freed memory.
  w.Frame(2);
  EXPECT_EQ(level.Input(cloud).GetTaskTarget(), nullptr);
  level.Press(cloud);
  w.Frame();
  // rfind with start 0 returns 0 only for a line that begins with the word, so this checks that
  // neither press created a task.
  for (const std::string& line : w.Take()) EXPECT_NE(line.rfind("created", 0), 0u) << line;
  EXPECT_EQ(cloud.GetWorkerState(), EWorkerState::Free);
}

TEST(CloudController, FliesStraightToItsWorkAtItsSpeedWorksAndTeleportsIntoItsHome) {
  CloudLevel level;
  auto& w = level.w;
  FakeHouse& geyser = w.House(EWorkerType::Cloud);
  // Far from the graph: the flight does not follow the paths.
  const Engine::Vec3 at{3, 3, 0};
  auto& object = level.Object("Puddle", at);
  // Half a second of work, about 15 frames at 30 a second, keeps the wait for the way home short.
  object.Balance.InteractionTime = 0.5f;
  WorkerFacade& cloud = w.Resident(geyser, Cloud, EWorkerType::Cloud);
  ASSERT_TRUE(w.Play({&cloud}));
  cloud.WorkerExit();
  cloud.SetSpeedMultiplier(1.5f);
  const Engine::Vec3 start = cloud.GetGameObject().Position();
  // A depth of 4, unlike the object's 0, shows whether the flight moves x and y alone.
  cloud.GetGameObject().SetPosition({start.x, start.y, 4});
  w.Take();
  level.Press(cloud);
  ASSERT_GT(w.RunUntil([&] { return cloud.GetAnimationController().GetState() == EAIAnimationState::Moving; }, 10), 0);
  // Distance of one frame at 30 frames a second: a speed of 2 would give 2 * 1.5 / 30 = 0.1.
  const float expected = cloud.GetSpeed() * 1.5f / 30.0f;
  int frames = 0;
  // The cap of 300 frames keeps a cloud that does not arrive from looping forever; the check after
  // the loop tells the two endings apart.
  while (cloud.GetAnimationController().GetState() == EAIAnimationState::Moving && frames < 300) {
    const Engine::Vec3 from = cloud.GetGameObject().Position();
    w.Frame();
    ++frames;
    const Engine::Vec3 to = cloud.GetGameObject().Position();
    EXPECT_EQ(to.z, 4) << "its depth is kept";
    EXPECT_EQ(KindWorld::Facing(cloud), eDirection::Bottom);
    // The step that arrives may be shorter than a full one, so the length is checked only while
    // the cloud is still flying.
    if (cloud.GetAnimationController().GetState() != EAIAnimationState::Moving) break;
    EXPECT_NEAR((to.XY() - from.XY()).Length(), expected, 1e-4f);
    // On the straight line from its start to the object.
    const Engine::Vec2 line = at.XY() - start.XY();
    const Engine::Vec2 off = to.XY() - start.XY();
    // The cross product is zero when both vectors share a line: (6, 3) and (2, 1) give 6 * 1 - 3 *
    // 2 = 0, while (2, 1.5) would give 3.
    EXPECT_NEAR(line.x * off.y - line.y * off.x, 0, 1e-3f);
  }
  ASSERT_LT(frames, 300);
  ASSERT_GT(w.RunUntil([&] { return cloud.IsWorkerInBuilding(); }, 300), 0) << "it comes home";
  const Journal notes = w.Take();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "finished Puddle 1"), notes.end());
  // At the geyser's stand point at once, and in.
  EXPECT_EQ(cloud.GetGameObject().Position().XY(), geyser.GetGameObject().Position().XY());
  EXPECT_EQ(geyser.Notes.back(), "enter Cloud(Clone)");
}

TEST(CloudController, WithoutAHomeAWayHomeIsAnErrorAndTheCloudStaysWhereItIs) {
  KindWorld w;
  WorkerFacade* cloud = w.MakeShipped(Cloud, EWorkerType::Cloud, "Yard");
  ASSERT_NE(cloud, nullptr);
  const Engine::Vec3 at = cloud->GetGameObject().Position();
  cloud->GetWorkerController().GoHomeTask(0);
  // Some frames pass so that a move begun by the request would show in the position.
  w.Frame(5);
  EXPECT_TRUE(w.Logged(Engine::LogLevel::Error, "CloudController: " + cloud->GetGameObject().Path() +
                                                    " has no geyser to go home to; it stays where it is"));
  EXPECT_EQ(cloud->GetGameObject().Position(), at);
}

TEST(CloudAnimationController, GreetsOnAppearingWorksAndItsDanceIsStoppedByAnyDrop) {
  KindWorld w;
  WorkerFacade* cloud = w.MakeShipped(Cloud, EWorkerType::Cloud);
  ASSERT_NE(cloud, nullptr);
  auto& animation = dynamic_cast<CloudAnimationController&>(cloud->GetAnimationController());
  const auto animators = KindWorld::Animators(*cloud);
  ASSERT_EQ(animators.size(), 1u);
  EXPECT_EQ(animation.GetState(), EAIAnimationState::Staying);
  animation.SetState(EAIAnimationState::Appearing);
  EXPECT_TRUE(animators[0]->GetBool(Hello));
  animation.SetState(EAIAnimationState::Working);
  EXPECT_TRUE(animators[0]->GetBool(Action));
  // A walk's variant means nothing to it.
  animation.SetMoveType(1);

  // Dancing comes straight from Working, so the cleared flag shows that a new state takes back the
  // old one's parameter.
  animation.SetState(EAIAnimationState::Dancing);
  EXPECT_FALSE(animators[0]->GetBool(Action));
  EXPECT_TRUE(animation.IsPulsing());
  w.Frame(5);
  EXPECT_NE(cloud->GetGameObject().LocalScale().x, 1) << "it pulses";
  // Any worker dropped anywhere stops it, with its size back to one.
  w.Bus().Fire(WorkerDropedSignal{});
  EXPECT_EQ(animation.GetState(), EAIAnimationState::Staying);
  EXPECT_FALSE(animation.IsPulsing());
  EXPECT_EQ(cloud->GetGameObject().LocalScale(), (Engine::Vec3{1, 1, 1}));
  // A pulse still running would change the scale again within these frames, so the size holding at
  // one shows that it has stopped.
  w.Frame(5);
  EXPECT_EQ(cloud->GetGameObject().LocalScale(), (Engine::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace KindsTest
