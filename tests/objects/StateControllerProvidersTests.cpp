/*
 * Checks how the StateController facade answers questions by passing them to its current state,
 * and what it answers when that state lacks the interface asked for. The tests build an object in
 * a fresh ObjectWorld, with the state type and sometimes the controller type as template
 * arguments, then compare the controller's answers with fixed values or with the state's own
 * settings. Two tests keep their questions in a table of Row entries, so one loop covers many
 * getters and names the one that fails. The others cover the scale factor, the answers for the
 * deadlock check and the events sent for a failed task.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/Settings/BalanceSettings.h"
#include "kernel/Tasks/ETaskFailedReason.h"
#include "tests/objects/ObjectWorld.h"
#include "states/BaseState/BaseState.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Enums::EHandleType;
using Game::Entities::Interactable::Interfaces::Bounds;
using Game::Entities::Interactable::States::BaseState;
using Game::Entities::Settings::EGamepadTargetPositionType;
using Game::Entities::Settings::ScaleSettings;
using Game::Managers::TaskManager::ETaskFailedReason;
using Game::UI::EHintPositionType;
using Stacks = std::vector<Game::Entities::ResourceStack>;
using Engine::Vec3;

// A state of no interface but IState's.
class BareState final : public Engine::Component, public IState {
 public:
  // IState wants a pointer where Component hands out a reference, and both functions share one
  // name. The qualified call picks the Component one; unqualified, the name would mean this method
  // itself.
  Engine::GameObject* GetGameObject() const override { return &Component::GetGameObject(); }
};

// A facade that gives something else as what it provides (as a storage would).
class OwnYieldController final : public StateController {
 public:
  // The tests give the state Food 3, so Gold 9 shows at once that an answer came from this
  // override and not from the state.
  ResourceStacks GetProvidedResources() override { return {TasksTest::Stack(TasksTest::EResourceType::Gold, 9)}; }
};

// One question for the controller. Name goes into the failure trace; Check asks and asserts.
struct Row {
  const char* Name;
  // The position handed in is the root's, which rows about places may compare with and others
  // leave unnamed. std::function is needed because rows of the second table capture locals, which
  // a plain function pointer could not hold.
  std::function<void(StateController&, Vec3 position)> Check;
};

// The state implements no provider interface, so the answers must come from the controller itself.
// Places fall back to the root position, except GetRecArrowPosition, which gives the zero vector;
// resource lists are empty and settings pointers null. The yes-or-no answers differ by question:
// IsCheckPathToTarget is true while IsCheckPath is false.
TEST(StateControllerProviders, AStateLackingEachInterfaceGetsTheFixedFallbacks) {
  ObjectWorld w;
  // The arguments are the object's name, its waypoint, the number of states, the start index and
  // the events for the state machine. The list is null where a test does not read the machine's
  // step.
  auto o = w.Make<BareState>("Rock", "Road_1", 1, 0, nullptr);
  // Places are compared with this one reading, so the root must not move before the loop is done.
  const Vec3 at = o.Root->Position();
  // The lambdas take auto& to stay short; storing them in Row::Check settles the type as
  // StateController&, so the calls go through the base class.
  const std::vector<Row> rows = {
      {"GetWorkerType", [](auto& c, Vec3) { EXPECT_EQ(c.GetWorkerType(), TasksTest::EWorkerType::Worker); }},
      {"GetHandleType", [](auto& c, Vec3) { EXPECT_EQ(c.GetHandleType(), EHandleType::Tap); }},
      {"GetWorkerCount", [](auto& c, Vec3) { EXPECT_EQ(c.GetWorkerCount(), 0); }},
      {"GetRequireResourceStack", [](auto& c, Vec3) { EXPECT_TRUE(c.GetRequireResourceStack().empty()); }},
      {"GetConsumedResources", [](auto& c, Vec3) { EXPECT_TRUE(c.GetConsumedResources().empty()); }},
      {"IsAllWorkersAtOnce", [](auto& c, Vec3) { EXPECT_TRUE(c.IsAllWorkersAtOnce()); }},
      {"GetCancelType",
       [](auto& c, Vec3) { EXPECT_EQ(c.GetCancelType(), TasksTest::ECancelCommandType::Task); }},
      {"IsCheckPathToTarget", [](auto& c, Vec3) { EXPECT_TRUE(c.IsCheckPathToTarget()); }},
      {"GetBalanceSettings", [](auto& c, Vec3) { EXPECT_EQ(c.GetBalanceSettings(), nullptr); }},
      {"GetHighlightSettings", [](auto& c, Vec3) { EXPECT_EQ(c.GetHighlightSettings(), nullptr); }},
      {"GetFXPosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetFXPosition(), p); }},
      {"GetPauseEffect", [](auto& c, Vec3) { EXPECT_EQ(c.GetPauseEffect(), 0.0f); }},
      {"GetBounds", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetBounds(), (Bounds{p, {1, 1, 1}})); }},
      {"GetProgressBarPosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetProgressBarPosition(), p); }},
      {"GetRoundProgressBarPosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetRoundProgressBarPosition(), p); }},
      {"GetTaskMarkerPosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetTaskMarkerPosition(), p); }},
      {"GetCancelButtonPosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetCancelButtonPosition(), p); }},
      {"GetHintPosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetHintPosition(EHintPositionType::Left), p); }},
      {"GetHammerBonusIconPosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetHammerBonusIconPosition(), p); }},
      {"GetGoalAttentionPosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetGoalAttentionPosition(), p); }},
      {"GetScaleSettings", [](auto& c, Vec3) { EXPECT_EQ(c.GetScaleSettings(), ScaleSettings::Normal); }},
      {"GetScaleSettingsParam", [](auto& c, Vec3) { EXPECT_FLOAT_EQ(c.GetScaleSettingsParam(), 0.8f); }},
      {"GetOutlineSettings", [](auto& c, Vec3) { EXPECT_EQ(c.GetOutlineSettings(), nullptr); }},
      {"GetOutlinePosition", [](auto& c, Vec3 p) { EXPECT_EQ(c.GetOutlinePosition(), p); }},
      {"GetGamepadTargetPosition",
       [](auto& c, Vec3 p) { EXPECT_EQ(c.GetGamepadTargetPosition(EGamepadTargetPositionType::DownRight), p); }},
      {"GetRecArrowPosition",
       [](auto& c, Vec3) { EXPECT_EQ(c.GetRecArrowPosition(EHintPositionType::Right), (Vec3{})); }},
      {"IsShowingHint", [](auto& c, Vec3) { EXPECT_FALSE(c.IsShowingHint()); }},
      {"IsShowingOutline", [](auto& c, Vec3) { EXPECT_FALSE(c.IsShowingOutline()); }},
      {"IsCheckPath", [](auto& c, Vec3) { EXPECT_FALSE(c.IsCheckPath()); }},
      {"IsInteractable", [](auto& c, Vec3) { EXPECT_FALSE(c.IsInteractable()); }},
      {"IsInteractableOrWorking", [](auto& c, Vec3) { EXPECT_FALSE(c.IsInteractableOrWorking()); }},
      {"IsInteractableOrWorkingForDeadlockManager",
       [](auto& c, Vec3) { EXPECT_FALSE(c.IsInteractableOrWorkingForDeadlockManager()); }},
      {"IsProvideCustomPipeline", [](auto& c, Vec3) { EXPECT_FALSE(c.IsProvideCustomPipeline()); }},
      {"GetProvidedResources", [](auto& c, Vec3) { EXPECT_TRUE(c.GetProvidedResources().empty()); }},
      {"GetProvidedResourcesWithAdditional",
       [](auto& c, Vec3) { EXPECT_TRUE(c.GetProvidedResourcesWithAdditional().empty()); }},
      {"GetDropResources", [](auto& c, Vec3) {
         // The answer is fetched once, so that both checks look at the same value.
         auto drop = c.GetDropResources();
         EXPECT_TRUE(drop.ResourceStacks.empty());
         EXPECT_FALSE(drop.AdditionalResources);
       }},
      {"GetGiveResources", [](auto& c, Vec3) { EXPECT_TRUE(c.GetGiveResources().empty()); }},
      {"GetAllConsumedResources", [](auto& c, Vec3) { EXPECT_TRUE(c.GetAllConsumedResources().empty()); }},
      {"GetProvidedResourcesForAttention",
       [](auto& c, Vec3) { EXPECT_TRUE(c.GetProvidedResourcesForAttention().empty()); }},
      // The fixed rows.
      {"IsPathWillUnblocked", [](auto& c, Vec3) { EXPECT_FALSE(c.IsPathWillUnblocked()); }},
      {"IsPathWillBeUnlockedDuringGameplay",
       [](auto& c, Vec3) { EXPECT_FALSE(c.IsPathWillBeUnlockedDuringGameplay()); }},
      {"IsCountGoals", [](auto& c, Vec3) { EXPECT_TRUE(c.IsCountGoals()); }},
      {"GetGoalTag", [](auto& c, Vec3) { EXPECT_EQ(c.GetGoalTag(), "rock"); }},
      {"GetSceneObject", [](auto& c, Vec3) { EXPECT_EQ(&c.GetSceneObject(), &c.GetGameObject()); }},
  };
  // Setting the tag after the table is built is early enough: the GetGoalTag row asks the
  // controller when Check runs, not when the row is made.
  o.Controller->GoalTag = "rock";
  for (const Row& row : rows) {
    // EXPECT macros do not stop the test, so the loop goes on after a failing row, and the trace
    // tells which row each failure belongs to.
    SCOPED_TRACE(row.Name);
    row.Check(*o.Controller, at);
  }
  // Calls with nothing to reach do nothing and throw nothing.
  o.Controller->NotifyStartTask();
  // Nothing is asserted after these calls: an exception escaping one of them fails the test, and
  // coming back normally is the whole result. Initialize has not been called on this object
  // either.
  o.Controller->NotifyPathBlocked();
  o.Controller->NotifyCanProvideResources(false);
  o.Controller->NotifyHighlightGoal();
  o.Controller->SetApplyingBonus(true);
  o.Controller->ToEndState();
  o.Controller->OnInteractionCancelled();
  o.Controller->OnInteractionProcessed("hit");
}

// The controller works the factor out from the current state's authored enum at each call: Big
// gives 1.0, Biggest 2.0 and the value 0 gives 0.0. A setting changed between two calls counts at
// once, with no new setup.
TEST(StateControllerProviders, AnUnauthoredScaleGivesAZeroFactor) {
  ObjectWorld w;
  auto o = w.Make<BaseState>("Rock", "Road_1", 1, 0, nullptr);
  o.States[0]->GoalAttentionSettings.ScaleSettings = ScaleSettings::Big;
  EXPECT_FLOAT_EQ(o.Controller->GetScaleSettingsParam(), 1.0f);
  EXPECT_FLOAT_EQ(o.States[0]->GetScaleSettingsParam(), 0.8f);  // the state keeps its constant
  o.States[0]->GoalAttentionSettings.ScaleSettings = ScaleSettings::Biggest;
  EXPECT_FLOAT_EQ(o.Controller->GetScaleSettingsParam(), 2.0f);
  // The cast makes the enum hold 0, as a setting nobody filled in would. The controller must then
  // answer 0.0, not the 0.8 it gives for a state without the interface.
  o.States[0]->GoalAttentionSettings.ScaleSettings = static_cast<ScaleSettings>(0);
  EXPECT_FLOAT_EQ(o.Controller->GetScaleSettingsParam(), 0.0f);
}

// The counterpart of the fallback test: the state has the interfaces and authored values, and
// these must come through the controller unchanged or as offsets from the state's position.
TEST(StateControllerProviders, ABaseStateAnswersEveryForwardedQuestion) {
  ObjectWorld w;
  auto o = w.Make<BaseState>("Rock", "Road_1", 2, 1, nullptr);
  // The start index is 1, so the settings go into the second of two states. An answer taken from
  // the first state would miss them.
  BaseState& s = *o.States[1];
  // The test keeps its own shared reference, so it can compare the address the controller returns
  // and look at Give again at the end.
  auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
  balance->Cost = {TasksTest::Stack(TasksTest::EResourceType::Wood, 2)};
  balance->Give = {TasksTest::Stack(TasksTest::EResourceType::Food, 3)};
  // These values differ from the fallbacks (0 workers, Worker, Tap), so a fallback cannot pass for
  // a forwarded answer.
  balance->WorkerCount = 2;
  balance->WorkerType = TasksTest::EWorkerType::Villager;
  balance->HandleType = EHandleType::DragAndDrop;
  s.BalanceSettings = balance;
  // Each offset below is different, so a getter that reads the wrong settings record gives a wrong
  // point.
  s.FXSettings.Position = {1, 0, 0};
  s.FXSettings.PauseEffect = 0.25f;
  // The cancel button has no offset of its own here: its row expects this same one.
  s.ProgressBarSettings.Position = {0, 1, 0};
  s.ProgressBarSettings.PositionRoundBar = {0, 2, 0};
  s.TaskMarkerSettings.Position = {0, 3, 0};
  s.HintSettings.LeftPosition = {-1, 0, 0};
  s.HintSettings.RightPosition = {4, 0, 0};
  s.HammerBonusSettings.Position = {0, 0, 1};
  s.GoalAttentionSettings.Position = {2, 2, 0};
  s.OutlineSettings.Position = {0.5f, 0, 0};
  s.GamepadTargetSetting.DownRightPosition = {1, -1, 0};
  Game::Entities::Interactable::States::BaseStateServices services;
  services.Aviability = o.Aviability.get();
  services.PathController = o.Controller;
  // Every state gets its services before Initialize, which calls into the states and enters the
  // start state.
  for (BaseState* state : o.States) state->Construct(services);
  o.Controller->Initialize();

  // Rows with [&] refer to s and balance in this test, so the table must not outlive it. Most
  // places are expected at the state's position plus the offset, but GetRecArrowPosition returns
  // the bare offset (4, 0, 0).
  const std::vector<Row> rows = {
      {"GetWorkerType", [](auto& c, Vec3) { EXPECT_EQ(c.GetWorkerType(), TasksTest::EWorkerType::Villager); }},
      {"GetHandleType", [](auto& c, Vec3) { EXPECT_EQ(c.GetHandleType(), EHandleType::DragAndDrop); }},
      {"GetWorkerCount", [](auto& c, Vec3) { EXPECT_EQ(c.GetWorkerCount(), 2); }},
      {"GetRequireResourceStack",
       [](auto& c, Vec3) { EXPECT_EQ(c.GetRequireResourceStack(), (Stacks{TasksTest::Stack(TasksTest::EResourceType::Wood, 2)})); }},
      {"GetProvidedResources",
       [](auto& c, Vec3) { EXPECT_EQ(c.GetProvidedResources(), (Stacks{TasksTest::Stack(TasksTest::EResourceType::Food, 3)})); }},
      {"GetGiveResources", [](auto& c, Vec3) { EXPECT_TRUE(c.GetGiveResources().empty()); }},  // it has a cost
      {"GetFXPosition", [&](auto& c, Vec3) { EXPECT_EQ(c.GetFXPosition(), s.GetFXPosition()); }},
      {"GetPauseEffect", [](auto& c, Vec3) { EXPECT_FLOAT_EQ(c.GetPauseEffect(), 0.25f); }},
      {"GetProgressBarPosition", [&](auto& c, Vec3) { EXPECT_EQ(c.GetProgressBarPosition(), (s.GetPosition() + Vec3{0, 1, 0})); }},
      {"GetRoundProgressBarPosition",
       [&](auto& c, Vec3) { EXPECT_EQ(c.GetRoundProgressBarPosition(), (s.GetPosition() + Vec3{0, 2, 0})); }},
      {"GetTaskMarkerPosition", [&](auto& c, Vec3) { EXPECT_EQ(c.GetTaskMarkerPosition(), (s.GetPosition() + Vec3{0, 3, 0})); }},
      {"GetCancelButtonPosition",
       [&](auto& c, Vec3) { EXPECT_EQ(c.GetCancelButtonPosition(), (s.GetPosition() + Vec3{0, 1, 0})); }},
      {"GetHintPosition",
       [&](auto& c, Vec3) { EXPECT_EQ(c.GetHintPosition(EHintPositionType::Left), (s.GetPosition() + Vec3{-1, 0, 0})); }},
      {"GetRecArrowPosition",
       [](auto& c, Vec3) { EXPECT_EQ(c.GetRecArrowPosition(EHintPositionType::Right), (Vec3{4, 0, 0})); }},
      {"GetHammerBonusIconPosition",
       [&](auto& c, Vec3) { EXPECT_EQ(c.GetHammerBonusIconPosition(), (s.GetPosition() + Vec3{0, 0, 1})); }},
      {"GetGoalAttentionPosition",
       [&](auto& c, Vec3) { EXPECT_EQ(c.GetGoalAttentionPosition(), (s.GetPosition() + Vec3{2, 2, 0})); }},
      {"GetOutlineSettings", [&](auto& c, Vec3) { EXPECT_EQ(c.GetOutlineSettings(), &s.OutlineSettings); }},
      {"GetOutlinePosition", [&](auto& c, Vec3) { EXPECT_EQ(c.GetOutlinePosition(), (s.GetPosition() + Vec3{0.5f, 0, 0})); }},
      {"GetGamepadTargetPosition",
       [&](auto& c, Vec3) {
         // With the state at (5, 2, 0), for example, the expected point is (6, 1, 0).
         EXPECT_EQ(c.GetGamepadTargetPosition(EGamepadTargetPositionType::DownRight), (s.GetPosition() + Vec3{1, -1, 0}));
       }},
      {"GetHighlightSettings", [&](auto& c, Vec3) { EXPECT_EQ(c.GetHighlightSettings(), &s.HighlightSettings); }},
      {"GetBalanceSettings", [&](auto& c, Vec3) { EXPECT_EQ(c.GetBalanceSettings(), balance.get()); }},
      {"IsInteractable", [](auto& c, Vec3) { EXPECT_TRUE(c.IsInteractable()); }},
      {"IsShowingOutline", [](auto& c, Vec3) { EXPECT_TRUE(c.IsShowingOutline()); }},
      {"IsCheckPath", [](auto& c, Vec3) { EXPECT_TRUE(c.IsCheckPath()); }},
      {"IsShowingHint", [](auto& c, Vec3) { EXPECT_TRUE(c.IsShowingHint()); }},
      {"GetDropResources", [](auto& c, Vec3) {
         // The drop holds the same Food 3 as GetProvidedResources, although GetGiveResources is
         // empty for this state.
         EXPECT_EQ(c.GetDropResources().ResourceStacks, (Stacks{TasksTest::Stack(TasksTest::EResourceType::Food, 3)}));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // The position is passed to fit Row's signature; the rows of this table measure from
    // s.GetPosition() instead.
    row.Check(*o.Controller, o.Root->Position());
  }
  // The authored arrays come out as copies.
  auto give = o.Controller->GetProvidedResources();
  // Raising the returned count to 100 must leave the authored 3 alone, since the settings are
  // shared and an edit through the answer would change them for other readers.
  give[0].ResourceCount = 100;
  EXPECT_EQ(balance->Give[0].ResourceCount, 3);
}

// A derived controller may replace GetProvidedResources. The deadlock variant must not pick up
// that override, while the availability and interaction variants must agree with the ordinary
// ones.
TEST(StateControllerProviders, TheDeadlockAnswersFollowTheFacadesOwnAnswers) {
  ObjectWorld w;
  auto o = w.Make<BaseState, OwnYieldController>("Rock", "Road_1", 1, 0, nullptr);
  auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
  balance->Give = {TasksTest::Stack(TasksTest::EResourceType::Food, 3)};
  o.States[0]->BalanceSettings = balance;
  // The derived yield does not reach the deadlock count: that stays the state's Give.
  EXPECT_EQ(o.Controller->GetProvidedResources(), (Stacks{TasksTest::Stack(TasksTest::EResourceType::Gold, 9)}));
  // Food 3 and not Gold 9: this answer goes round the override and reads the state's balance
  // settings.
  EXPECT_EQ(o.Controller->GetProvidedResourcesForDeadlockManager(),
            (Stacks{TasksTest::Stack(TasksTest::EResourceType::Food, 3)}));
  // No worker can reach the object: not available, for the deadlock check too.
  EXPECT_EQ(o.Controller->IsAvailableForDeadlockManager(), o.Controller->IsAvailable());
  // The two answers are compared with each other, not with a fixed value, so the test holds
  // whichever answer this setup gives.
  EXPECT_EQ(o.Controller->IsInteractableOrWorkingForDeadlockManager(), o.Controller->IsInteractableOrWorking());
}

// Each reason sends TASK_FAILED, and NotEnoughResources sends a second, more exact event after it.
TEST(StateControllerProviders, AFailedTaskTellsTheStateThenTheStateMachine) {
  for (auto reason : {ETaskFailedReason::NotEnoughFreeWorkers, ETaskFailedReason::NotEnoughResources,
                      ETaskFailedReason::NotEnoughWorkers, ETaskFailedReason::PathBlocked}) {
    SCOPED_TRACE(static_cast<int>(reason));
    // A new world for each reason keeps the machine's step and the objects of one round out of the
    // next.
    ObjectWorld w;
    std::vector<std::string> expected = {"TASK_FAILED"};
    // This makes the list two events long for NotEnoughResources, so the machine must reach step
    // 2; for the other three reasons it must reach step 1.
    if (reason == ETaskFailedReason::NotEnoughResources) expected.push_back("TASK_FAILED_BY_RESOURCES");
    auto bare = w.Make<BareState>("Stone", "Yard", 1, 0, &expected);
    bare.Controller->Initialize();
    bare.Controller->NotifyFailedTask(reason);
    // The step is reported as text and counts the listed events the machine has taken, hence the
    // comparison with the list's length.
    EXPECT_EQ(bare.FsmAt(), std::to_string(expected.size()));
  }
}

}  // namespace
}  // namespace ObjectsTest
