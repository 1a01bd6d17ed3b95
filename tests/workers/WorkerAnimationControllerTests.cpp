/*
 * Checks how a worker's animation controller turns states, move vectors and pauses into animator
 * parameters, facing, playback speed and walking sounds, and how impact moments travel back to the
 * object being worked. The fixture puts one worker in a world in play; each test drives the
 * controller and reads the result from the worker's animators, its view and the world's journal.
 * The journal is shared by everything in the world and is emptied by reading, so tests clear or
 * take earlier entries before the action they measure.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/Tasks/ETaskType.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/GameObject.h"
#include "tests/workers/HandledWorkers.h"

namespace TasksTest {
namespace {

using Animation::Animator;
using Game::Entities::Workers::EAIAnimationState;
using Game::Entities::Workers::eDirection;
using Game::Managers::TaskManager::ETaskType;

// Ids of the animator parameters the tests read back. The Row struct below has fields with the
// same names: a bare Speed is the id, row.Speed the expected value.
const Animation::ParameterId Speed = Animator::StringToHash("speed");
const Animation::ParameterId Action = Animator::StringToHash("action");
const Animation::ParameterId Dancing = Animator::StringToHash("dancing");
const Animation::ParameterId Hello = Animator::StringToHash("hello");
const Animation::ParameterId ActionIndex = Animator::StringToHash("action_idx");
const Animation::ParameterId MoveType = Animator::StringToHash("move_type");

// An object that writes down the impact moments it is given.
class ImpactTarget final : public TestTarget {
 public:
  // The first word is what TakeOf("processed") picks the entries by; a blow on Rock reads
  // "processed Rock hit".
  void OnInteractionProcessed(const std::string& animationEvent) override {
    if (Notes) Notes->push_back("processed " + GetGameObject().Name() + " " + animationEvent);
  }
};

// The worker belongs to the world and is only pointed to here. It stays null when the world could
// not be set up, which is why each test asserts it first.
struct WorkerAnimationControllerTest : ::testing::Test {
  HandledWorld world{TaskWorld::Stage::Gameplay};
  HandledWorker* worker = nullptr;

  void SetUp() override {
    // A fatal failure while the world was being constructed does not keep SetUp from running.
    if (HasFatalFailure()) return;
    worker = &world.Make("Ann", "Yard");
    world.Frame();
  }
  Game::Entities::Workers::WorkerAnimationController& Animation() { return worker->Animation(); }
  eDirection Facing() { return worker->GetGameObject().GetInChildren<Game::Entities::Workers::WorkerView>()->GetCurrentDirection(); }
  Game::Managers::GameManager::GamePauseManager& Pause() {
    return world.world.InLevel<Game::Managers::GameManager::GamePauseManager>();
  }
};

TEST_F(WorkerAnimationControllerTest, EachStateSetsTheParametersTheFacingAndTheWalkingSound) {
  ASSERT_NE(worker, nullptr);
  // Built with the scope: the worker stands, facing down, and its walking sound is off.
  EXPECT_EQ(Animation().GetState(), EAIAnimationState::Staying);
  EXPECT_EQ(Facing(), eDirection::Bottom);
  // Taking the entry here also removes it, so the first row sees only the sound of its own change.
  EXPECT_EQ(world.TakeOf("worker"), (Journal{"worker StopMoveAudio"}));

  struct Row {
    EAIAnimationState State;
    float Speed;
    bool Action, Dancing, Hello;
    eDirection Facing;  // BottomRight: left as the step before set it
    const char* Sound;
  };
  // No two neighbouring rows share a state, and the first differs from the initial Staying,
  // because setting the same state again makes no sound. Homecoming stops the walking sound like
  // the standing states do.
  const Row rows[] = {
      {EAIAnimationState::Moving, 1, false, false, false, eDirection::BottomRight, "worker PlayMoveAudio"},
      {EAIAnimationState::Working, 0, true, false, false, eDirection::BottomRight, "worker StopMoveAudio"},
      {EAIAnimationState::Dancing, 0, false, true, false, eDirection::Bottom, "worker StopMoveAudio"},
      {EAIAnimationState::Welcome, 0, false, false, true, eDirection::Bottom, "worker StopMoveAudio"},
      {EAIAnimationState::Appearing, 0, false, false, false, eDirection::BottomRight, "worker StopMoveAudio"},
      {EAIAnimationState::Homecoming, 0, false, false, false, eDirection::BottomRight, "worker StopMoveAudio"},
      {EAIAnimationState::Staying, 0, false, false, false, eDirection::Bottom, "worker StopMoveAudio"},
  };
  for (const Row& row : rows) {
    // Gives each row the same known facing, so a state that turns the worker to Bottom can be told
    // from one that leaves it alone.
    worker->GetViewController().SetDirection(eDirection::BottomRight);
    // The checks follow with no frame in between: parameters, facing and sound must change within
    // the call itself.
    Animation().SetState(row.State);
    const int state = static_cast<int>(row.State);
    EXPECT_EQ(Animation().GetState(), row.State);
    EXPECT_EQ(Facing(), row.Facing) << state;
    EXPECT_EQ(world.TakeOf("worker"), (Journal{row.Sound})) << state;
    for (Animator* animator : HandledWorld::Animators(*worker)) {
      EXPECT_EQ(animator->GetFloat(Speed), row.Speed) << state;
      EXPECT_EQ(animator->GetBool(Action), row.Action) << state;
      EXPECT_EQ(animator->GetBool(Dancing), row.Dancing) << state;
      EXPECT_EQ(animator->GetBool(Hello), row.Hello) << state;
    }
    world.Frame();
  }
}

TEST_F(WorkerAnimationControllerTest, TheWalkingSoundStartsOnEveryWayIntoMovingAndOnlyThen) {
  ASSERT_NE(worker, nullptr);
  // Drops the StopMoveAudio written when the worker was built.
  world.Take();
  Animation().SetState(EAIAnimationState::Moving);
  Animation().SetState(EAIAnimationState::Moving);
  Animation().SetState(EAIAnimationState::Homecoming);
  Animation().SetState(EAIAnimationState::Moving);
  Animation().SetState(EAIAnimationState::Working);
  Animation().SetState(EAIAnimationState::Working);
  // Six calls, four entries: the second Moving and the second Working change nothing, so they are
  // silent, while leaving for Homecoming and coming back stops and restarts the sound.
  EXPECT_EQ(world.TakeOf("worker"), (Journal{"worker PlayMoveAudio", "worker StopMoveAudio", "worker PlayMoveAudio",
                                             "worker StopMoveAudio"}));
}

TEST_F(WorkerAnimationControllerTest, APauseFreezesTheAnimatorsUnlessIgnoredAndIgnoringItResumesAtOnce) {
  ASSERT_NE(worker, nullptr);
  // Reads the animators afresh on each call; the order of the result is that of Animators(), one
  // entry for each of the worker's three.
  auto speeds = [&] {
    std::vector<float> out;
    for (Animator* animator : HandledWorld::Animators(*worker)) out.push_back(animator->Speed());
    return out;
  };
  Animation().SetSpeedMultiplier(2);
  EXPECT_EQ(speeds(), (std::vector<float>{2, 2, 2}));
  Pause().SetGamePaused(true);
  EXPECT_EQ(speeds(), (std::vector<float>{0, 0, 0}));
  // A frozen animator stands in its clip.
  Animation().SetState(EAIAnimationState::Moving);
  // The state is already Moving, but at playback speed 0 three frames do not bring the animators
  // out of idle. After the pause one frame is enough.
  world.Frame(3);
  for (Animator* animator : HandledWorld::Animators(*worker)) EXPECT_EQ(animator->CurrentStateName(), "idle");
  Pause().SetGamePaused(false);
  // The multiplier outlives the pause: playback returns to 2, not to 1.
  EXPECT_EQ(speeds(), (std::vector<float>{2, 2, 2}));
  world.Frame();
  for (Animator* animator : HandledWorld::Animators(*worker)) EXPECT_EQ(animator->CurrentStateName(), "walk");

  // The walk out of a won level: ignoring the pause while paused sets them going at once, and later
  // pauses leave them alone.
  Pause().SetGamePaused(true);
  Animation().SetIgnorePause(true);
  EXPECT_EQ(speeds(), (std::vector<float>{2, 2, 2}));
  // Pausing again and then resuming must both leave the speed at 2 while the pause is ignored.
  Pause().SetGamePaused(true);
  EXPECT_EQ(speeds(), (std::vector<float>{2, 2, 2}));
  Pause().SetGamePaused(false);
  EXPECT_EQ(speeds(), (std::vector<float>{2, 2, 2}));
  // Switched off while the game runs, so it takes the next pause to show that the animators obey
  // again.
  Animation().SetIgnorePause(false);
  Pause().SetGamePaused(true);
  EXPECT_EQ(speeds(), (std::vector<float>{0, 0, 0}));
}

// The sign of x picks left or right and a positive y picks the upper pair; y of 0 counts as down,
// so {-1, 0} gives BottomLeft. With x at 0 the result is BottomRight whatever y is, even for {0,
// 1}.
TEST_F(WorkerAnimationControllerTest, TheMoveVectorPicksTheFacing) {
  ASSERT_NE(worker, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    Engine::Vec2 Move;
    eDirection Facing;
  };
  // Comparisons with NaN are false, and the NaN row must end in the same facing as the zero
  // vector.
  const Row rows[] = {{{1, 1}, eDirection::TopRight},     {{-1, 1}, eDirection::TopLeft},
                      {{-1, 0}, eDirection::BottomLeft},  {{-1, -1}, eDirection::BottomLeft},
                      {{1, -1}, eDirection::BottomRight}, {{1, 0}, eDirection::BottomRight},
                      {{0, 1}, eDirection::BottomRight},  {{0, -1}, eDirection::BottomRight},
                      {{0, 0}, eDirection::BottomRight},  {{nan, nan}, eDirection::BottomRight}};
  for (const Row& row : rows) {
    // No row expects Bottom, so a call that changed nothing would fail each of them.
    worker->GetViewController().SetDirection(eDirection::Bottom);
    Animation().SetDirection(row.Move);
    EXPECT_EQ(Facing(), row.Facing) << row.Move.x << "," << row.Move.y;
  }
}

TEST_F(WorkerAnimationControllerTest, TheDrawingTurnsAlongTheWalkOnlyWhileMovingOrComingHome) {
  ASSERT_NE(worker, nullptr);
  // From the yard (-2,-1) towards the house (-3,0): up and to the left.
  worker->GetMovementController().MoveTo(world.Point("House").GetGameObject().Position(), true);
  // The walk is already ordered, yet a frame in Working must not turn the drawing.
  Animation().SetState(EAIAnimationState::Working);
  world.Frame();
  EXPECT_EQ(Facing(), eDirection::Bottom);
  // The walk's direction is (-1, 1), which gives TopLeft. The turn happens during a frame, hence
  // the step before the check.
  Animation().SetState(EAIAnimationState::Homecoming);
  world.Frame();
  EXPECT_EQ(Facing(), eDirection::TopLeft);
  // Staying faces the worker down by itself; the frame after it shows that the walk no longer
  // turns it back.
  Animation().SetState(EAIAnimationState::Staying);
  world.Frame();
  EXPECT_EQ(Facing(), eDirection::Bottom);
}

TEST_F(WorkerAnimationControllerTest, ParametersGoOnlyToActiveAnimatorsAndThePlaybackSpeedToAll) {
  ASSERT_NE(worker, nullptr);
  Engine::GameObject& hidden = *worker->GetGameObject().Find("View")->Find("up_right");
  // Must come before the setters: a parameter set while the object was still active would have
  // reached it.
  hidden.SetActive(false);
  Animation().SetInteractAnimation(3);
  Animation().SetMoveType(1);
  Animation().SetState(EAIAnimationState::Moving);
  Animation().SetSpeedMultiplier(1.5f);
  // Relies on Animators() returning the hidden one too. That one still has the values it had
  // before the setters, 10 for the action index and 0 for the others, but its playback speed
  // follows the multiplier.
  for (Animator* animator : HandledWorld::Animators(*worker)) {
    const bool active = animator->IsActiveInHierarchy();
    EXPECT_EQ(animator->GetFloat(ActionIndex), active ? 3 : 10) << animator->GetGameObject().Name();
    EXPECT_EQ(animator->GetFloat(MoveType), active ? 1 : 0) << animator->GetGameObject().Name();
    EXPECT_EQ(animator->GetFloat(Speed), active ? 1 : 0) << animator->GetGameObject().Name();
    EXPECT_EQ(animator->Speed(), 1.5f) << animator->GetGameObject().Name();
  }
}

// The worker works Bush_1 with its axe; every blow of the visible pose is one impact moment.
struct ImpactCase {
  ETaskType Type;
  // True when the worker is the first one assigned to the task; otherwise Ben is assigned before
  // it.
  bool Primary;
  bool Reaches;
};

// In a Sync task only the worker assigned first passes its blows on to the object; in an Async
// task the second one does so too.
TEST_F(WorkerAnimationControllerTest, ImpactMomentsReachTheObjectOnlyFromTheWorkerThatDrivesIt) {
  ASSERT_NE(worker, nullptr);
  auto& bush = world.Target<ImpactTarget>("Rock", "Road_2");
  auto& other = world.Worker("Ben", "Road_1");
  const ImpactCase cases[] = {
      {ETaskType::Sync, true, true},
      {ETaskType::Sync, false, false},
      {ETaskType::Async, false, true},
  };
  for (const ImpactCase& c : cases) {
    // A new task for each case, so no assignment carries over from the one before.
    auto task = std::make_shared<Task>(bush, std::vector<Game::Entities::ResourceStack>{}, 0.0f, false, c.Type);
    // The order of the two assignments is what the case tests: Ben first makes Ann the second
    // worker.
    if (!c.Primary) task->AssignWorker(other);
    task->AssignWorker(*worker);
    worker->Model.SetCurrentTask(task);
    Animation().SetInteractAnimation(3);
    Animation().SetState(EAIAnimationState::Working);
    // Clears what came before, so the journal holds just the blows of the coming second.
    world.Take();
    // 0.7 s loops with a blow at 0.35 s: a second of work holds one blow, maybe two.
    world.Frame(30);
    const Journal seen = world.TakeOf("processed");
    if (c.Reaches) {
      ASSERT_FALSE(seen.empty()) << static_cast<int>(c.Type) << c.Primary;
      for (const auto& line : seen) EXPECT_EQ(line, "processed Rock hit");
    } else {
      EXPECT_TRUE(seen.empty()) << static_cast<int>(c.Type) << c.Primary;
    }
    // Leaves Working, so the next case starts its work clip from a standing worker and not in the
    // middle of a loop.
    Animation().SetState(EAIAnimationState::Staying);
    world.Frame();
  }
  // A moment outside Working, or without a task, is dropped.
  auto& listener = *worker->GetGameObject().Find("View")->Get<Game::Entities::Workers::WorkerAnimatorEventListener>();
  // Async, so the rule about the first worker cannot be what drops a moment: only the state or the
  // missing task can.
  auto task = std::make_shared<Task>(bush, std::vector<Game::Entities::ResourceStack>{}, 0.0f, false, ETaskType::Async);
  worker->Model.SetCurrentTask(task);
  for (EAIAnimationState state : {EAIAnimationState::Staying, EAIAnimationState::Moving, EAIAnimationState::Dancing}) {
    Animation().SetState(state);
    listener.OnAnimatorEvent("hit");
  }
  worker->Model.SetCurrentTask(nullptr);
  Animation().SetState(EAIAnimationState::Working);
  listener.OnAnimatorEvent("hit");
  // One check covers four calls: three in states other than Working with a task, one in Working
  // without a task.
  EXPECT_TRUE(world.TakeOf("processed").empty());
  // The worker is still Working, so giving the task back is enough for the same call to get
  // through. This shows the silence above came from the conditions, and that the event's text
  // arrives unchanged.
  worker->Model.SetCurrentTask(task);
  listener.OnAnimatorEvent("crack");
  EXPECT_EQ(world.TakeOf("processed"), (Journal{"processed Rock crack"}));
}

}  // namespace
}  // namespace TasksTest
