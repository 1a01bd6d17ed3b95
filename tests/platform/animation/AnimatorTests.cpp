#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneDataError.h"
#include "platform/core/World.h"
#include "tests/platform/animation/AnimationSamples.h"

using Animation::Animator;

namespace {

const Animation::ParameterId Speed = Animator::StringToHash("speed");
const Animation::ParameterId Action = Animator::StringToHash("action");
const Animation::ParameterId Hello = Animator::StringToHash("hello");
const Animation::ParameterId Mood = Animator::StringToHash("mood");

int Errors(const AnimatorFixture& f) {
  int count = 0;
  for (const auto& entry : f.LogSink->Entries()) count += entry.Level == Engine::LogLevel::Error;
  return count;
}

bool Near(Engine::Vec3 a, Engine::Vec3 b) {
  return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

}  // namespace

TEST(Animator, ConditionsPickTheStateAndATriggerIsUsedUpByTheTransitionThatTakesIt) {
  AnimatorFixture f;
  auto& dino = f.Instantiate();
  auto& animator = AnimatorFixture::AnimatorOf(dino);
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  EXPECT_EQ(animator.GetInteger(Mood), 2);
  f.Step();
  EXPECT_EQ(AnimatorFixture::Sprite(dino), "Idle0");

  animator.SetFloat(Speed, 1);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "walk");
  EXPECT_EQ(AnimatorFixture::Sprite(dino), "Walk0");
  animator.SetFloat(Speed, 0);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");

  // Any-state transitions go first, in their order: the greeting wins over the blow, and uses up
  // its trigger; a one-off with an exit time goes back once its clip has played.
  animator.SetTrigger(Hello);
  animator.SetBool(Action, true);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "wave");
  EXPECT_FALSE(animator.GetBool(Hello));
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "hit");
  // An any-state transition never restarts the state it leads to: the blow plays on past its end,
  // held there by its own condition until "action" goes off.
  f.Step(8);
  EXPECT_EQ(animator.CurrentStateName(), "hit");
  EXPECT_GT(animator.CurrentNormalizedTime(), 1.5f);
  animator.SetBool(Action, false);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");

  // Ints compare for equality.
  animator.SetInteger(Mood, 0);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "sulk");
  animator.SetInteger(Mood, 1);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");

  // A parameter the controller lacks, or set as another type, is ignored with one warning.
  animator.SetBool(Speed, true);
  animator.SetBool(Speed, true);
  animator.SetFloat(Animator::StringToHash("sped"), 1);
  EXPECT_EQ(animator.GetFloat(Speed), 0);
  EXPECT_EQ(f.LogSink->Count("Animator on \"Level/Dino(Clone)\" (controller \"Dino\") has no bool parameter of id " +
                             std::to_string(Speed) + "; the value is ignored"),
            1);
  EXPECT_FALSE(animator.HasParameter(Animator::StringToHash("sped")));
}

TEST(Animator, ParametersSetWhileItsObjectIsInactiveAreDroppedButTheSpeedIsKept) {
  AnimatorFixture f;
  auto& dino = f.Instantiate();
  auto& animator = AnimatorFixture::AnimatorOf(dino);
  f.Step();
  Engine::GameObject& level = *dino.Parent();
  level.SetActive(false);
  EXPECT_FALSE(animator.IsActiveInHierarchy());
  animator.SetFloat(Speed, 1);
  animator.SetBool(Action, true);
  animator.SetTrigger(Hello);
  animator.SetInteger(Mood, 0);
  animator.SetSpeed(3);
  f.Step(3);
  level.SetActive(true);
  EXPECT_EQ(animator.GetFloat(Speed), 0);
  EXPECT_FALSE(animator.GetBool(Action));
  EXPECT_FALSE(animator.GetBool(Hello));
  EXPECT_EQ(animator.GetInteger(Mood), 2);
  EXPECT_EQ(animator.Speed(), 3);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  // Active again, the same greeting is heard.
  animator.SetTrigger(Hello);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "wave");
}

TEST(Animator, MomentsFireInTheFrameTheClipTimePassesThemAndAgainAfterEachLoop) {
  AnimatorFixture f;
  auto& dino = f.Instantiate();
  // A second listener hears the moments it answers too; one that answers none is not called.
  std::vector<std::string> second;
  dino.Add<RecordingListener>(second, std::vector<std::string>{"step"});
  std::vector<std::string> none;
  dino.Add<RecordingListener>(none, std::vector<std::string>{"roar"});
  auto& animator = AnimatorFixture::AnimatorOf(dino);
  animator.SetFloat(Speed, 1);
  // Frames of 0.1 s through the 0.4 s walk: "step" at 0.15 s, the right foot at 0.35 s.
  std::vector<std::vector<std::string>> perFrame;
  for (int frame = 0; frame < 8; ++frame) {
    f.Calls.clear();
    f.Step();
    perFrame.push_back(f.Calls);
  }
  const std::vector<std::vector<std::string>> expected = {
      {}, {"step:left"}, {}, {"OnAnimatorEvent:right"}, {}, {"step:left"}, {}, {"OnAnimatorEvent:right"}};
  EXPECT_EQ(perFrame, expected);
  EXPECT_EQ(second, (std::vector<std::string>{"step:left", "step:left"}));
  EXPECT_TRUE(none.empty());

  // One long step over two and a half loops calls every moment it passes, in order.
  f.Calls.clear();
  animator.Evaluate(1.0f);
  EXPECT_EQ(f.Calls, (std::vector<std::string>{"step:left", "OnAnimatorEvent:right", "step:left",
                                               "OnAnimatorEvent:right", "step:left"}));
  // A one-off clip calls its moment once.
  animator.SetFloat(Speed, 0);
  f.Calls.clear();
  animator.Play("hit");
  for (int frame = 0; frame < 10; ++frame) animator.Evaluate(0.1f);
  EXPECT_EQ(f.Calls, (std::vector<std::string>{"hit:"}));
}

TEST(Animator, ASpeedOfZeroFreezesTimeMomentsAndTransitions) {
  AnimatorFixture f;
  auto& dino = f.Instantiate();
  auto& animator = AnimatorFixture::AnimatorOf(dino);
  animator.SetFloat(Speed, 1);
  f.Step();
  ASSERT_EQ(animator.CurrentStateName(), "walk");
  const float time = animator.CurrentNormalizedTime();
  animator.SetSpeed(0);
  animator.SetFloat(Speed, 0);
  f.Calls.clear();
  f.Step(10);
  EXPECT_EQ(animator.CurrentStateName(), "walk");
  EXPECT_EQ(animator.CurrentNormalizedTime(), time);
  EXPECT_TRUE(f.Calls.empty());
  EXPECT_EQ(AnimatorFixture::Sprite(dino), "Walk0");
  // A state played while frozen shows its pose at once and stands there.
  animator.Play("walk", 0, 0.75f);
  f.Step(2);
  EXPECT_EQ(AnimatorFixture::Sprite(dino), "Walk1");
  EXPECT_NEAR(animator.CurrentNormalizedTime(), 0.75f, 1e-6f);
  EXPECT_TRUE(f.Calls.empty());
  // Going again it picks up where it stood.
  animator.SetSpeed(1);
  f.Step();
  EXPECT_EQ(animator.CurrentStateName(), "idle");
  // Double speed moves the time twice as far.
  animator.SetSpeed(2);
  animator.SetFloat(Speed, 1);
  animator.Play("walk");
  f.Step();
  EXPECT_NEAR(animator.CurrentNormalizedTime(), 0.5f, 1e-4f);
}

TEST(Animator, KeysSetTheSpriteTheChildPositionTheScaleAndTheActiveFlag) {
  AnimatorFixture f;
  auto& dino = f.Instantiate();
  auto& animator = AnimatorFixture::AnimatorOf(dino);
  Engine::GameObject& body = *dino.Find("Body");
  Engine::GameObject& spark = *dino.Find("Body/Spark");
  animator.SetFloat(Speed, 1);
  f.Step();
  EXPECT_TRUE(Near(body.LocalPosition(), {0, 0.5f, 0}));
  f.Step(2);
  // 0.3 s: the second step's sprite, the body half-way down again.
  EXPECT_EQ(AnimatorFixture::Sprite(dino), "Walk1");
  EXPECT_TRUE(Near(body.LocalPosition(), {0, 0.5f, 0}));

  animator.Play("hit");
  animator.Evaluate(0.1f);
  EXPECT_FALSE(spark.ActiveSelf());
  EXPECT_TRUE(Near(dino.LocalScale(), {1.2f, 0.9f, 1}));
  animator.Evaluate(0.15f);
  EXPECT_TRUE(spark.ActiveSelf());
  EXPECT_TRUE(Near(dino.LocalScale(), {1.5f, 0.75f, 1}));
  // Past its end a one-off holds its last keys.
  animator.Evaluate(1.0f);
  EXPECT_TRUE(Near(dino.LocalScale(), {2, 0.5f, 1}));
  // Entering a state applies its keys at once, even ones it had shown when it last played.
  dino.Get<Render::SpriteRenderer>()->SetAtlasSprite({"Dino", "Other"});
  animator.Play("walk", 0, 0.75f);
  animator.Evaluate(0.01f);
  EXPECT_EQ(AnimatorFixture::Sprite(dino), "Walk1");
}

TEST(Animator, PlayJumpsToAStateAtANormalisedTimeAndAnUnknownOneChangesNothing) {
  AnimatorFixture f;
  auto& dino = f.Instantiate();
  auto& animator = AnimatorFixture::AnimatorOf(dino);
  f.Step();
  animator.Play("hit", 0, 0.6f);
  EXPECT_EQ(animator.CurrentStateName(), "hit");
  EXPECT_FLOAT_EQ(animator.CurrentStateLength(), 0.5f);
  EXPECT_NEAR(animator.CurrentNormalizedTime(), 0.6f, 1e-6f);
  // The blow at 0.25 s lies before the jump: it does not fire.
  f.Calls.clear();
  f.Step(3);
  EXPECT_TRUE(f.Calls.empty());

  const std::string before = animator.CurrentStateName();
  animator.Play("fly");
  animator.Play("walk", 1);
  EXPECT_EQ(animator.CurrentStateName(), before);
  EXPECT_TRUE(f.LogSink->Contains(Engine::LogLevel::Warning,
                                  "Animator on \"Level/Dino(Clone)\" (controller \"Dino\") has no state \"fly\""));
  EXPECT_TRUE(f.LogSink->Contains(
      Engine::LogLevel::Error,
      "Animator on \"Level/Dino(Clone)\" (controller \"Dino\") has one layer, 0; layer 1 cannot play \"walk\""));
}

TEST(Animator, AListenerMayChangeTheStateOrDestroyTheObjectDuringAMoment) {
  AnimatorFixture f;
  auto& dino = f.Instantiate(false);
  auto& listener = dino.Add<RecordingListener>(f.Calls, std::vector<std::string>{"OnAnimatorEvent", "hit"});
  auto& animator = AnimatorFixture::AnimatorOf(dino);
  listener.Answer("step", [&](const std::string& text) {
    f.Calls.push_back("step:" + text);
    animator.Play("idle");
  });
  animator.SetFloat(Speed, 1);
  f.Step();
  // The step stops at the moment that left the state: no right foot from the rest of it.
  animator.Evaluate(1.0f);
  EXPECT_EQ(f.Calls, (std::vector<std::string>{"step:left"}));
  EXPECT_EQ(animator.CurrentStateName(), "idle");

  listener.Answer("step", [&](const std::string&) { f.World().Destroy(dino); });
  animator.SetFloat(Speed, 1);
  f.Step(4);
  for (const auto& entry : f.LogSink->Entries()) ADD_FAILURE() << entry.Text;
  EXPECT_TRUE(f.World().FindAll<Animator>().empty());
}

TEST(Animator, MissingChildrenRenderersAndUnansweredMomentsAreLoadErrorsWhenItFirstPlays) {
  AnimatorFixture f;
  f.Data->AddText("animations/controllers/Broken.json",
                  R"({"states": [{"name": "idle", "clip": "BrokenIdle"}, {"name": "walk", "clip": "DinoWalk"}]})");
  f.Data->AddText("animations/clips/BrokenIdle.json", R"({"length": 1, "loop": true,
      "curves": [{"path": "Tail", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
                 {"path": "Body", "property": "sprite", "keys": [{"time": 0, "value": {"atlas": "Dino", "name": "Idle0"}}]},
                 {"path": "", "property": "sprite", "keys": [{"time": 0, "value": {"atlas": "Dino", "name": "Idle1"}}]}],
      "events": [{"time": 0.5, "function": "roar"}, {"time": 0.7, "function": "roar"}, {"time": 0.9, "function": "step"}]})");
  auto& dino = f.Instantiate(true, "Broken");
  f.Step();
  const std::string file = "animations/clips/BrokenIdle.json: clip \"BrokenIdle\"";
  EXPECT_TRUE(f.LogSink->Contains(Engine::LogLevel::Error, file + " curve 0: \"Level/Dino(Clone)\" has no child \"Tail\""));
  EXPECT_TRUE(f.LogSink->Contains(Engine::LogLevel::Error,
                                  file + " curve 1: \"Level/Dino(Clone)/Body\" has no SpriteRenderer for its sprite keys"));
  EXPECT_EQ(f.LogSink->Count(file + " event \"roar\": no listener on \"Level/Dino(Clone)\" handles it"), 1);
  // Nothing else: the controller's other clip is checked as well, and found sound.
  EXPECT_EQ(Errors(f), 3);
  // The rest plays on.
  EXPECT_EQ(AnimatorFixture::Sprite(dino), "Idle1");
  f.Calls.clear();
  f.Step(9);
  EXPECT_EQ(f.Calls, (std::vector<std::string>{"step:"}));

  // A controller the data lacks, or one it refuses, stops the object's loading.
  try {
    f.Instantiate(true, "Raptor");
    FAIL() << "loaded";
  } catch (const Engine::SceneDataError& e) {
    EXPECT_NE(std::string(e.what()).find("field \"controller\": animations/controllers/Raptor.json: no such animator "
                                         "controller"),
              std::string::npos)
        << e.what();
  }
}
