// The tap, scripted, moving, cooldown and restorable states over the bare test level's real scope,
// each on an object made from a template written here and composed by its own scope.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/states/RecordingHint.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/Signals/ResourcesSelectSignals.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "services/SaveManager/ISaveStorage.h"
#include "states/CooldownState/CooldownState.h"
#include "states/ManyInteractState/ManyInteractState.h"
#include "states/ManyTapState/ManyTapState.h"
#include "states/MapTriggerState/MapTriggerState.h"
#include "states/MoleState/MoleState.h"
#include "states/RespawnedState/RespawnedForwardStateController.h"
#include "states/RespawnedState/RespawnedState.h"
#include "states/RestoreableState/SpellRestoreableState.h"
#include "states/RestoreableState/SwitchRestoreableState.h"
#include "tests/objects/ObstacleWorld.h"

namespace ObstacleTest {
namespace {

namespace Obstacles = Game::Entities::Interactable;
namespace States = Game::Entities::Interactable::States;
using Game::Entities::Enums::EResourceType;

// Places small template objects on a bare level's waypoints, lets game time run and checks how
// obstacle states react to work, taps and bus signals. The fixtures own the level and fetch the
// state under test by its stage index. What happens is read in two ways: from the state itself and
// from the level's journal, which Take hands over and empties, so a test drains it before the part
// it wants to compare. Balance numbers come from named assets, and the expected times and
// fractions below depend on them.
json Fields(const std::string& balance, bool attached = true) {
  return {{"BalanceSettings", balance}, {"PathSettings", {{"Attached", attached}}}};
}

// The upcast lets the tests start and finish work through the target interface instead of the
// controller's own members.
Obstacles::IInteractableTarget& Work(StateController& object) { return object; }

// A source with its ready look, its used look and two growth stages.
json Looks() { return {{{"name", "Ready"}}, {{"name", "Used"}}, {{"name", "Growing"}}, {{"name", "Grown"}}}; }

// The fixture shares its name with the state it tests, so inside this namespace the state itself
// has to be written with States:: in front. The other fixtures here follow the same pattern.
struct CooldownState : ::testing::Test {
  ObstacleWorld level;
  StateController* thorns = nullptr;
  States::CooldownState* state = nullptr;
  void SetUp() override {
    if (HasFatalFailure()) return;
    thorns = &level.Place(Template("Thorns", "StateController", json::object(),
                                   {Stage("Growing", "CooldownState", Fields("obstacles.cooldown"))}),
                          "Road_2");
    state = &level.StateOf<States::CooldownState>(*thorns, 0);
    // Drops whatever was journalled while the object was placed, so the tests compare only their
    // own events.
    level.Take();
  }
  // The order costs nothing and points at the thorns. The test keeps the one shared task and sends
  // it in both signals, so creation and removal speak of the same order.
  std::shared_ptr<Game::Managers::TaskManager::Task> Order() {
    return std::make_shared<Game::Managers::TaskManager::Task>(*thorns, std::vector<Game::Entities::ResourceStack>{}, 0.0f,
                                                               false, Game::Managers::TaskManager::ETaskType::Sync);
  }
};

TEST_F(CooldownState, ItEntersPreCompleteBelowAFifthLeftAndCompletesOnceTheTimeIsOver) {
  if (HasFatalFailure()) return;
  ASSERT_EQ(state->GetState(), States::CooldownState::EState::Process);
  // The cooldown lasts 20 seconds, so a fifth is 4. After 15.9 seconds 4.1 are left and it is
  // still in Process; 0.2 later 3.9 are left and it has moved on.
  level.Seconds(15.9);
  EXPECT_EQ(state->GetState(), States::CooldownState::EState::Process);
  level.Seconds(0.2);
  EXPECT_EQ(state->GetState(), States::CooldownState::EState::PreComplete);
  level.Seconds(4);
  EXPECT_TRUE(state->IsCompleted());
}

TEST_F(CooldownState, AnOrderOnItsObjectHoldsTheCountAndItsRemovalResumesFromThere) {
  if (HasFatalFailure()) return;
  level.Seconds(5);
  auto order = Order();
  level.Bus().Fire(Game::Managers::TaskManager::Signals::TaskCreatedSignal{order});
  const float held = state->SecondsLeft();
  EXPECT_EQ(level.Take(), (Journal{"cooldown stop Growing"}));
  // Longer than the whole cooldown, so a count that went on running would be over by now.
  level.Seconds(30);
  EXPECT_FLOAT_EQ(state->SecondsLeft(), held);
  level.Bus().Fire(Game::Managers::TaskManager::Signals::TaskRemovedSignal{order});
  // The start entry carries the held time and the full 20, which shows that the count resumes and
  // does not begin again.
  EXPECT_EQ(level.Take(), (Journal{fmt::format("cooldown start Growing {:.2f}/20", held)}));
  level.Seconds(1);
  EXPECT_NEAR(state->SecondsLeft(), held - 1, 0.06);
}

struct ManyTapState : ::testing::Test {
  ObstacleWorld level;
  StateController* ice = nullptr;
  States::ManyTapState* state = nullptr;
  void SetUp() override {
    if (HasFatalFailure()) return;
    ice = &level.Place(Template("Ice", "StateController", json::object(),
                                {Stage("Block", "ManyTapState", Fields("obstacles.ice")), Stage("Gone", "BaseState", {{"Interactable", false}})}),
                       "Road_2");
    state = &level.StateOf<States::ManyTapState>(*ice, 0);
    level.Take();
  }
};

// Each start is worth one of the 2.5 needed, so two can never fill the bar. The third brings it to
// 3 less what drains in the 0.1 second gaps, which is still enough.
TEST_F(ManyTapState, ThreeStartsInQuickSuccessionCompleteItAndTheWorkedMarkEnds) {
  if (HasFatalFailure()) return;
  for (int i = 0; i < 3; ++i) {
    Work(*ice).OnInteractionStarted();
    level.Seconds(0.1);
  }
  EXPECT_TRUE(state->IsCompleted());
  EXPECT_FALSE(state->IsInteractaion()) << "the hammer takes the object again";
  const Journal heard = level.Take();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "tap start Block 0.4") << "one of 2.5";
  EXPECT_EQ(heard.back(), "tap stop Block");
}

// Four starts are more than the three that suffice in quick succession. Two seconds let the bar
// run empty each time, so nothing carries over and every start ends with its own stop entry.
TEST_F(ManyTapState, StartsTwoSecondsApartNeverCompleteItTheBarDrainsAndStops) {
  if (HasFatalFailure()) return;
  for (int i = 0; i < 4; ++i) {
    Work(*ice).OnInteractionStarted();
    level.Seconds(2);
    EXPECT_EQ(state->GetState(), States::ManyTapState::EState::Fail) << "start " << i;
    EXPECT_FALSE(state->IsInteractaion());
  }
  const Journal heard = level.Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "tap stop Block"), 4);
}

TEST_F(ManyTapState, APlayersTapFinishesItAtOnce) {
  if (HasFatalFailure()) return;
  Work(*ice).OnInteractionFinished(1);
  // The object has a second stage to go to, but a plain StateController stays on the finished one;
  // the map trigger test uses a ForwardStateController, which does step on.
  EXPECT_EQ(ice->GetCurrentStateIndex(), 0) << "a plain facade does not step";
  EXPECT_TRUE(state->IsCompleted());
}

struct ManyInteractState : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(ManyInteractState, TheWorkersStartGivesAQuarterTheFourthTapFillsTheBarAndTapsOutsideTheWorkAreIgnored) {
  if (HasFatalFailure()) return;
  auto& drum = level.Place(Template("Drum", "StateController", json::object(),
                                    {Stage("Beat", "ManyInteractState", Fields("obstacles.tapbar"))}),
                           "Road_2");
  auto& state = level.StateOf<States::ManyInteractState>(drum, 0);
  // This tap comes before work has begun and must leave no trace, or the bar would start above the
  // quarter checked below.
  state.Tap();
  EXPECT_EQ(state.GetCount(), 0) << "no work, no count";
  level.Take();
  Work(drum).OnInteractionStarted();
  EXPECT_EQ(level.Take(), (Journal{"hammer update", "tap start Beat 0.25"}));
  // No time passes between these taps, so draining plays no part: the start's quarter and three
  // taps fall short, and one more completes the state.
  for (int i = 0; i < 3; ++i) state.Tap();
  EXPECT_FALSE(state.IsCompleted());
  state.Tap();
  EXPECT_TRUE(state.IsCompleted());
  // Tapping clears its flag as it is read, so these two checks depend on their order and a further
  // call in between would break the first or second.
  EXPECT_TRUE(state.Tapping());
  EXPECT_FALSE(state.Tapping()) << "reading clears it";
}

struct MoleState : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(MoleState, ItGrowsOutOverItsTimeShrinksWhenWorkedAndIsFullSizeAgainAfterwards) {
  if (HasFatalFailure()) return;
  auto& mole = level.Place(Template("Mole", "StateController", json::object(),
                                    {Stage("Up", "MoleState", Fields("obstacles.mole"))}),
                           "Road_2");
  auto& state = level.StateOf<States::MoleState>(mole, 0);
  // The scale is read from the stage's own object, not from the controller's, because that is the
  // one that grows and shrinks.
  Engine::GameObject& body = *state.GetGameObject();
  level.Seconds(0.5);
  // The window runs from 0.39 to 0.51, so about halfway through its growth the body must be near
  // half size.
  EXPECT_NEAR(body.LocalScale().x, 0.45f, 0.06f);
  // 1.1 seconds in all, just past the end of the growth.
  level.Seconds(0.6);
  EXPECT_EQ(state.GetState(), States::MoleState::EState::AboveAGround);
  EXPECT_FLOAT_EQ(body.LocalScale().x, 1);
  Work(mole).OnInteractionStarted();
  level.Seconds(0.5);
  EXPECT_LT(body.LocalScale().x, 0.6f);
  level.Seconds(0.6);
  EXPECT_EQ(state.GetState(), States::MoleState::EState::Underground);
  // Shrinking ends with the scale put back to 1, so being underground is told by the state and not
  // by the size.
  EXPECT_FLOAT_EQ(body.LocalScale().x, 1);
}

struct MapTriggerState : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(MapTriggerState, HiddenZonesWaitBelowTillTheTriggerIsEnteredThenRiseAndTheirObjectsComeBack) {
  if (HasFatalFailure()) return;
  Engine::GameObject& meadow = level.Runtime().GetWorld().Create("Meadow", &level.Object("Level"));
  meadow.SetPosition({2, 2, 0});
  auto& berry = level.Place(Template("Berry", "StateController", json::object(),
                                     {Stage("Full", "BaseState", Fields("obstacles.bush"))}),
                            "Road_2");
  // A copy taken before hiding, to compare with once the berry is back.
  const Engine::Vec3 berryAt = berry.GetSceneObject().Position();
  auto& log = level.Place(Template("Log", "ForwardStateController", json::object(),
                                   {Stage("Fallen", "BaseState", Fields("obstacles.log")),
                                    Stage("Cleared", "MapTriggerState", {{"Interactable", false}, {"ZoneShowTime", 2}})}),
                          "Road_1");
  auto& trigger = level.StateOf<States::MapTriggerState>(log, 1);
  // The zone and its object are set from code because both are made by the test, so HideZones has
  // to be called after the lists are filled.
  trigger.HiddenZones = {Engine::Handle<Engine::GameObject>(&meadow)};
  trigger.ObjectsInHiddenZone = {Engine::Handle<Engine::GameObject>(&berry.GetSceneObject())};
  trigger.HideZones();
  // The meadow stood at height 2, so hiding moves it down by 50.
  EXPECT_FLOAT_EQ(meadow.Position().y, -48);
  EXPECT_FALSE(berry.GetSceneObject().ActiveSelf());
  level.Seconds(3);
  EXPECT_FLOAT_EQ(meadow.Position().y, -48) << "nothing rises before the trigger is entered";
  // Finishing the fallen log steps the controller to stage 1, and entering that stage is what
  // starts the rise.
  Work(log).OnInteractionFinished(1);
  ASSERT_EQ(log.GetCurrentStateIndex(), 1);
  // The rise takes 2 seconds, so after 1.2 the meadow must be strictly between its two heights;
  // the next 1.5 bring the total to 2.7, past the end.
  level.Seconds(1.2);
  EXPECT_GT(meadow.Position().y, -48);
  EXPECT_LT(meadow.Position().y, 2);
  level.Seconds(1.5);
  EXPECT_NEAR(meadow.Position().y, 2, 1e-4);
  level.Seconds(0.5);
  EXPECT_TRUE(trigger.IsRaised());
  EXPECT_TRUE(berry.GetSceneObject().ActiveSelf());
  EXPECT_NEAR(berry.GetSceneObject().Position().y, berryAt.y, 1e-4);
}

struct RespawnedForwardStateController : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(RespawnedForwardStateController, PlacedOnAWaypointItStaysUnseenAndWithoutOutlineUntilSpawned) {
  if (HasFatalFailure()) return;
  json stage = Stage("Boar", "RespawnedState",
                     {{"BalanceSettings", "obstacles.enemy"},
                      {"PathSettings", {{"Attached", true}}},
                      {"OutlineSettings", {{"Position", {0, 0.2, 0}}, {"Size", 1}, {"Thickness", "Middle"}}}});
  // The stage gets a picture so that being unseen can be checked on its renderer.
  stage["components"].push_back({{"type", "SpriteRenderer"}, {"fields", {{"sprite", {{"atlas", "Objects"}, {"name", "Bush"}}}}}});
  auto& boar = level.Place<Obstacles::RespawnedForwardStateController>(
      Template("Boar", "RespawnedForwardStateController", json::object(), {stage}), "Yard");
  // The boar was placed in the yard; going to the point must both move it and attach it to that
  // waypoint.
  boar.GoToPoint(level.Point("Road_2"));
  EXPECT_NEAR(boar.GetSceneObject().Position().x, level.Point("Road_2").GetGameObject().Position().x, 1e-4);
  EXPECT_TRUE(level.Attached("Road_2", boar));
  auto* picture = boar.States[0]->GetGameObject()->Get<Render::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->Enabled());
  EXPECT_FALSE(boar.IsShowingOutline());
  // Unseen is not removed: the object counts as alive while it waits for Spawn.
  EXPECT_TRUE(boar.IsAlive());
  boar.Spawn();
  EXPECT_TRUE(picture->Enabled());
  EXPECT_TRUE(boar.IsShowingOutline());
}

struct SwitchRestoreableState : ::testing::Test {
  ObstacleWorld level;
  StateController* patch = nullptr;
  States::SwitchRestoreableState* state = nullptr;
  int asked = 0;
  std::vector<DI::Subscription> heard;
  void SetUp() override {
    if (HasFatalFailure()) return;
    namespace RS = Game::UI::SelectableResources::Signals;
    // The test declares the two chooser signals on the level's bus itself, before it subscribes to
    // the first.
    level.Bus().DeclareSignal<RS::ResourcesSelectingSignal>();
    level.Bus().DeclareSignal<RS::ResourcesSelectedSignal>();
    heard.push_back(level.Bus().Subscribe<RS::ResourcesSelectingSignal>([this](const auto&) { ++asked; }));
    patch = &level.Place(Template("Patch", "StateController", json::object(),
                                  {Stage("Crop", "SwitchRestoreableState", Fields("restorables.switch"), Looks())}),
                         "Road_2");
    state = &level.StateOf<States::SwitchRestoreableState>(*patch, 0);
  }
  int Stock(EResourceType type) {
    return level.world.InLevel<Game::Managers::ResourceManager::ResourceManager>().GetResourceCount(type);
  }
};

TEST_F(SwitchRestoreableState, TappedTwiceItOpensOneChooserAndACancelMakesItReadyAgain) {
  if (HasFatalFailure()) return;
  state->Tap();
  state->Tap();
  // The second tap finds the state already waiting for a choice and must not ask again.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(state->GetState(), States::RestoreableState::EState::WaitingCommand);
  state->OnCancel();
  EXPECT_TRUE(state->IsReady());
}

TEST_F(SwitchRestoreableState, ChosenUnderTheHammerItGivesTheChosenResourceAtOnceWithoutAnOrderAndRestores) {
  if (HasFatalFailure()) return;
  // Read before the choice, since the check is on the gain of one and not on a fixed stock.
  const int gold = Stock(EResourceType::Gold);
  state->ApplyHammerBonus(1);
  EXPECT_EQ(asked, 1);
  state->OnClick(EResourceType::Gold);
  // True means that the task manager holds no order for this object, so the resource came straight
  // from the click.
  EXPECT_TRUE(level.Tasks().CheckTaskNotDuplicated(*patch)) << "no order";
  EXPECT_EQ(Stock(EResourceType::Gold), gold + 1);
  EXPECT_TRUE(state->IsRestore()) << "never stuck waiting";
  EXPECT_EQ(state->GetDropResources().ResourceStacks.size(), 1u) << "only the chosen resource is carried";
}

TEST_F(SwitchRestoreableState, ItsHintOffersTheAlternativesInOneSlashRow) {
  if (HasFatalFailure()) return;
  const auto choices = state->GetChoices();
  // With a single choice the slash row would prove nothing about alternatives.
  ASSERT_GT(choices.size(), 1u);
  StatesTest::RecordingHint hint;
  state->OnHintShown(hint);
  ASSERT_FALSE(hint.Rows().empty());
  // The last call but one opens the row, so exactly one more call may follow it.
  EXPECT_EQ(hint.Calls().end()[-2], "AddRow slash");
  const auto& yield = hint.Rows().back();
  EXPECT_TRUE(yield.Slash);
  EXPECT_FALSE(yield.Negative);
  EXPECT_EQ(yield.Resources, choices) << "every alternative, none merged away";
}

TEST_F(SwitchRestoreableState, TheHammersSignalsCloseAnOpenChooser) {
  if (HasFatalFailure()) return;
  state->Tap();
  // The state is not called directly: the signal on the bus alone must take it from waiting back
  // to ready.
  level.Bus().Fire(Game::Managers::BonusManager::Signals::StartBonusSignal{
      Game::Managers::BonusManager::BonusType::MultifunctionalHammer});
  EXPECT_TRUE(state->IsReady());
}

struct RestoreableState : ::testing::Test {
  ObstacleWorld level;
};

TEST_F(RestoreableState, FrostOnItsOwnWaypointStopsTheRestoreAndFrostElsewhereDoesNot) {
  if (HasFatalFailure()) return;
  auto& berries = level.Place(Template("Berries", "StateController", json::object(),
                                       {Stage("Patch", "RestoreableState", Fields("restorables.berries"), Looks())}),
                              "Road_2");
  auto& state = level.StateOf<States::RestoreableState>(berries, 0);
  Work(berries).OnInteractionFinished(1);
  ASSERT_TRUE(state.IsRestore());
  level.Take();
  namespace Frost = Game::Entities::Interactable::Signals;
  // Frost on another waypoint comes first and must leave the multiplier at 1, which shows that the
  // signal is matched by its point.
  level.Bus().Fire(Frost::FrozenStateChangedSignal{&level.Point("Road_1"), true});
  EXPECT_EQ(state.CurrentMultiplier(), 1);
  level.Bus().Fire(Frost::FrozenStateChangedSignal{&level.Point("Road_2"), true});
  EXPECT_EQ(state.CurrentMultiplier(), 0);
  const float left = state.SecondsLeft();
  level.Seconds(3);
  EXPECT_FLOAT_EQ(state.SecondsLeft(), left);
  level.Bus().Fire(Frost::FrozenStateChangedSignal{&level.Point("Road_2"), false});
  // Long enough for the rest of the restore, which picks up from the time held during the frost.
  level.Seconds(13);
  EXPECT_TRUE(state.IsReady());
  Journal heard = level.Take();
  // The entries are searched for, not compared as a whole, because others may be journalled around
  // them.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "restore speed Patch x0"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "restore stop Patch"), heard.end());
}

struct TimeRestoreableState : ::testing::Test {
  ObstacleWorld level;
  // Minus one stands for a signal not heard, which tells silence apart from a gift of zero.
  int spell = -1;
  float time = -1;
  std::vector<DI::Subscription> heard;
  // Each call places a new well and adds two more subscriptions. After a second call the handlers
  // run twice per signal, but they only store the same value again.
  StateController& Well() {
    heard.push_back(level.Bus().Subscribe<Game::Managers::SpellManager::Signals::IncreaseSpellPointSignal>(
        [this](const auto& s) { spell = s.Point; }));
    heard.push_back(level.Bus().Subscribe<Game::Managers::TimeManager::Signals::IncreaseLevelTimeSignal>(
        [this](const auto& s) { time = s.Value; }));
    json fields = Fields("restorables.well");
    fields["EasyDifficultBalanceSettings"] = "restorables.welleasy";
    return level.Place(Template("Well", "StateController", json::object(), {Stage("Water", "TimeRestoreableState", fields, Looks())}),
                       "Road_2");
  }
};

TEST_F(TimeRestoreableState, ItGivesLevelTimeAndOnTheEasiestDifficultyTheSpellPointsOfItsEasyAsset) {
  if (HasFatalFailure()) return;
  Work(Well()).OnInteractionFinished(1);
  EXPECT_EQ(time, 10);
  EXPECT_EQ(spell, -1);
  // Set before the second well is placed, so that well is built and worked under the easiest
  // difficulty.
  level.world.Profile().SetGameDifficulty(Game::Managers::GameManager::EGameDifficulty::Relax);
  // The first well left 10 here, so without the reset the last check could not tell that no time
  // was given.
  time = -1;
  Work(Well()).OnInteractionFinished(1);
  EXPECT_EQ(spell, 2);
  EXPECT_EQ(time, -1);
}

TEST_F(TimeRestoreableState, WithoutItsEasyAssetItsObjectIsRefusedAndTheLevelGoesOn) {
  if (HasFatalFailure()) return;
  auto& well = level.Place(Template("DryWell", "StateController", json::object(),
                                    {Stage("Water", "TimeRestoreableState", Fields("restorables.well"), Looks())}),
                           "Road_2");
  EXPECT_FALSE(well.IsAlive()) << "it leaves as soon as it was announced";
  // The watch is taken while the object still exists; after the frames below the reference must
  // not be used.
  const auto watched = level.Watch(well);
  level.Frame(2);
  EXPECT_TRUE(level.Gone(watched));
  const auto errors = level.Errors();
  // One error for the whole refusal, naming both the object's path and the missing field.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("TimeRestoreableState: the object Level/DryWell(Clone) field \"EasyDifficultBalanceSettings\""),
            std::string::npos)
      << errors[0];
}

}  // namespace
}  // namespace ObstacleTest
