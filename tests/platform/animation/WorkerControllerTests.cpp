/*
 * Drives the "Worker" controller loaded from the content folder through its parameters and checks
 * the state, sprite and event calls that come out. The fixture puts a sprite renderer, a recording
 * listener and the animator on one object. A test sets parameters, runs frames with Step, and then
 * reads the state name, the sprite name and Calls. The Step in between matters: the expected state
 * is the one reached after a frame, not straight after the setter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "tests/platform/animation/AnimationSamples.h"

using Animation::Animator;

namespace {

// The worker's controller as the game ships it, on an animator driven the way the worker drives it.
struct WorkerFixture : EngineFixture {
  WorkerFixture() {
    Engine::GameObject& worker = World().Create("down");
    worker.Add<Render::SpriteRenderer>();
    // The listener writes into Calls, one entry per event, as the event's name followed by a
    // colon: an axe blow is recorded as "topor:".
    worker.Add<RecordingListener>(Calls, std::vector<std::string>{"gath", "hit", "lopata", "topor", "molotok", "interact"});
    WorkerAnimator = &worker.Add<Animator>(engine->Time(), engine->Log());
    WorkerAnimator->SetController(Library.LoadController("Worker"));
    Object = &worker;
  }
  std::string Sprite() const { return Object->Get<Render::SpriteRenderer>()->AtlasSprite()->Name; }

  // Members are built in declaration order, so Content has to stay above Library, which is
  // constructed from it. Both are ready before the constructor body loads the controller.
  Engine::FolderPackagedData Content{GAME_SOURCE_DIR "/content"};
  Animation::AnimationLibrary Library{Content};
  std::vector<std::string> Calls;
  Engine::GameObject* Object = nullptr;
  Animator* WorkerAnimator = nullptr;
};

const Animation::ParameterId Speed = Animator::StringToHash("speed");
const Animation::ParameterId Action = Animator::StringToHash("action");
const Animation::ParameterId Dancing = Animator::StringToHash("dancing");
const Animation::ParameterId Hello = Animator::StringToHash("hello");
const Animation::ParameterId ActionIndex = Animator::StringToHash("action_idx");
const Animation::ParameterId MoveType = Animator::StringToHash("move_type");

}  // namespace

TEST(Animator, TheWorkersControllerPlaysOneWorkClipPerInteractionTypeWithItsImpactMoment) {
  WorkerFixture f;
  Animator& animator = *f.WorkerAnimator;
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  EXPECT_EQ(animator.GetFloat(ActionIndex), 10);
  struct Work {
    int Type;
    const char* State;
    const char* Impact;
    const char* Frame;
  };
  const Work works[] = {{0, "work_gathering", "gath", "WorkerGather0"}, {1, "work_club", "hit", "WorkerClub0"},
                        {2, "work_dig", "lopata", "WorkerDig0"},        {3, "work_axe", "topor", "WorkerAxe0"},
                        {4, "work_build", "molotok", "WorkerBuild0"},   {5, "work_button", "interact", "WorkerButton0"}};
  for (const Work& work : works) {
    // Blows of the previous work type are dropped, so the comparison below sees this clip's events
    // alone.
    f.Calls.clear();
    animator.SetFloat(ActionIndex, static_cast<float>(work.Type));
    animator.SetBool(Action, true);
    f.Step();
    EXPECT_EQ(animator.CurrentStateName(), work.State);
    EXPECT_EQ(f.Sprite(), work.Frame);
    // 0.8 s of a 0.7 s loop: one blow.
    f.Step(7);
    EXPECT_EQ(f.Calls, (std::vector<std::string>{std::string(work.Impact) + ":"})) << work.State;
    // Going back to idle between types means each work state is entered from idle, not from
    // another work state.
    animator.SetBool(Action, false);
    f.Step();
    EXPECT_EQ(animator.CurrentStateName(), "idle") << work.State;
  }
  // An object without an interaction type has no work clip: the worker stands.
  animator.SetFloat(ActionIndex, 10);
  animator.SetBool(Action, true);
  f.Step(3);
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  animator.SetBool(Action, false);
  // A log entry of any kind fails the test and shows its text, so a controller that plays
  // correctly but logs a complaint is still caught.
  for (const auto& entry : f.LogSink->Entries()) ADD_FAILURE() << entry.Text;
}

TEST(Animator, TheWorkersControllerWalksCarriesDancesAndGreets) {
  WorkerFixture f;
  Animator& animator = *f.WorkerAnimator;
  f.Step();
  animator.SetFloat(Speed, 1);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "walk");
  animator.SetFloat(MoveType, 1);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "carry");
  EXPECT_EQ(f.Sprite(), "WorkerCarry0");
  // MoveType stays 1 from here on, which is why walking off at the end of the test gives "carry"
  // and not "walk".
  animator.SetFloat(Speed, 0);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");

  animator.SetBool(Dancing, true);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "dance");
  animator.SetBool(Dancing, false);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");

  // The greeting plays once and the worker stands again; walking off cuts it short.
  animator.SetTrigger(Hello);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "greet");
  f.Step(10);
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  animator.SetTrigger(Hello);
  f.Step();
  animator.SetFloat(Speed, 1);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "carry");
  EXPECT_TRUE(f.Calls.empty());
}
