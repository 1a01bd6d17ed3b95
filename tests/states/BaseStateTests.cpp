/*
 * Tests BaseState and some states derived from it inside a real level, with recorders where
 * effects would appear. SetUp enters the level and fills one BaseStateServices with pointers to
 * the level's managers and the fixture's recorders. State then creates an object, adds the
 * component and calls Construct with those services, so a test that needs another service sets it
 * before calling State. The test drives the state directly, steps the world when a tween or
 * animation has to advance, and reads the result from the recorders, the stock, the log or the
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/FXDropResourcesManager/IFXDropResourcesManager.h"
#include "kernel/FXFloatingResourcesManager/IFXFloatingResourcesManager.h"
#include "frame/DevModeManager/DevModeManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "tests/states/RecordingHint.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/MaterialAnimator/MaterialAnimator.h"
#include "platform/core/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/tween/TweenSystem.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/SpellManager/SpellManager.h"
#include "states/BaseState/BaseState.h"
#include "states/BaseState/BaseStateWithExitSound.h"
#include "states/TapableState/TapableState.h"
#include "tests/objects/ObjectWorld.h"
#include "workers/GameItem/GameItemEntity.h"
#include "workers/GameItemManager/IGameItemSpawner.h"

namespace StatesTest {
namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::States::BaseState;
using Game::Entities::Interactable::States::BaseStateServices;
using Game::Entities::Interactable::States::BaseStateWithExitSound;
using Game::Entities::Interactable::States::TapableState;
using Game::Managers::BoosterManager::BoosterArgument;
using Game::Managers::BoosterManager::BoosterType;
using Game::Entities::Settings::BalanceSettings;
using Engine::Vec3;
using Stacks = std::vector<ResourceStack>;

// The effect type is the resource type's number cast to the other enum, so this relies on both
// enums using the same numbers for the same resources.
ResourceStack Stack(EResourceType type, int count) {
  ResourceStack stack;
  stack.ResourceType = type;
  stack.EffectType = static_cast<EResourceEffectType>(type);
  stack.ResourceCount = count;
  return stack;
}

// Plays nothing; keeps each effect asked for with where and how long.
class RecordingFXPlayer final : public Game::FX::IFXPlayer {
 public:
  // One request as it stood at the time of the call. The fourth argument of Play, the second
  // float, is not kept.
  struct Played {
    Engine::Prefab Effect;
    Vec3 At;
    float Timeout = 0;
  };
  // An inert handle. GetSceneObject returns null, so code under test gets no scene object from an
  // effect.
  class Playable final : public Game::FX::IFXPlayable {
   public:
    void Play() override {}
    void Stop() override {}
    void SetPosition(const Vec3&) override {}
    Engine::GameObject* GetSceneObject() const override { return nullptr; }
  };
  // The returned reference is to a member shared by all calls, so it stays valid as long as the
  // player does, and it says nothing about which effect was asked for.
  Game::FX::IFXPlayable& Play(const Engine::Prefab& effect, const Game::FX::IPositionProvider& position, float timeout,
                              float) override {
    // The position is read from the provider now; a provider that moves later does not change the
    // record.
    played.push_back({effect, position.GetPosition(), timeout});
    return _playable;
  }
  std::vector<Played> played;

 private:
  Playable _playable;
};

// What the state asked to fly and to raise.
struct RecordingDrops final : Game::FX::IFXDropResourcesManager {
  // Holds its own copy of the stacks, so later changes to the caller's vector do not show up here.
  struct Flight {
    std::vector<Game::Entities::ResourceStack> Resources;
    Vec3 From;
    bool Golden = false;
  };
  // Kept in call order; the drop test relies on that to find the base flight before the additional
  // one.
  std::vector<Flight> flights;
  void DropResources(const std::vector<Game::Entities::ResourceStack>& resources, Vec3 from, bool golden) override {
    flights.push_back({resources, from, golden});
  }
  const std::vector<Flight>& Flights() const { return flights; }
};
// Like RecordingDrops, but for the floating labels, where the flag marks a negative amount rather
// than a golden one.
struct RecordingLabels final : Game::FX::IFXFloatingResourcesManager {
  struct Label {
    std::vector<Game::Entities::ResourceStack> Resources;
    Vec3 At;
    bool Negative = false;
  };
  std::vector<Label> labels;
  void DropResources(const std::vector<Game::Entities::ResourceStack>& resources, Vec3 at, bool negative) override {
    labels.push_back({resources, at, negative});
  }
  const std::vector<Label>& Labels() const { return labels; }
};

// Each call makes a new PrefabData, so two effects can be told apart by identity though neither
// has any content set.
Engine::Prefab SomeEffect() { return std::make_shared<Engine::PrefabData>(); }

// Level 2 (it has spells) over the real stock, spawner, spell manager and tweens, with the recording
// stand-ins of the effects and an object of states made by hand.
class BaseStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the InLevel lookups below need a level to look in.
    world.EnterLevel(2);
    // A fatal failure inside EnterLevel leaves just that function. This check stops SetUp as well,
    // before it takes references from a level that did not load.
    ASSERT_FALSE(HasFatalFailure());
    // SceneManager and PathController are not set here; the two tests that need them fill them in
    // before they call State.
    services.FXDropResourcesManager = &drops;
    services.FXFloatingResourcesManager = &labels;
    services.FXPlayer = &effects;
    services.Materials = &materials;
    services.DevModeManager = &devMode;
    services.ResourceManager = &world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
    services.GameItemSpawner = &world.InLevel<Game::Managers::GameItemManager::IGameItemSpawner>();
    services.SpellManager = &world.InLevel<Game::Managers::SpellManager::SpellManager>();
    services.SignalBus = &world.InLevel<DI::SignalBus>();
    services.Tweens = world.Game->tweens.get();
    // Records the event name of each progress signal, so a test can compare the whole list with
    // what it expects.
    _subs.push_back(services.SignalBus->Subscribe<Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal>(
        [this](const auto& s) { achievements.push_back(s.Event); }));
  }

  // Adds an S to a new object under a parent named "Bush", which is created on first use and then
  // shared, so the states of one test are siblings. The balance is assigned before Construct,
  // because that is where a missing one is reported.
  template <typename S = BaseState>
  S& State(const std::string& name = "Bush_0", std::shared_ptr<BalanceSettings> balance = nullptr) {
    auto& w = world.Game->engine->GetWorld();
    auto* parent = w.FindByName("Bush");
    if (!parent) {
      parent = &w.Create("Bush");
      parent->SetPosition({1, 2, 0});
    }
    auto& state = w.Create(name, parent).Add<S>();
    state.BalanceSettings = std::move(balance);
    state.Construct(services);
    return state;
  }
  // The default name is one that reports no achievement on finishing. BonusPoints keeps its
  // default; a test that wants a star sets it on the result.
  static std::shared_ptr<BalanceSettings> Balance(Stacks cost, Stacks give, std::string name = "obstacles.bush") {
    auto b = std::make_shared<BalanceSettings>();
    b->Cost = std::move(cost);
    b->Give = std::move(give);
    b->Name = std::move(name);
    return b;
  }
  // Reads the level's real stock, which need not start at zero, so tests compare against a count
  // taken beforehand.
  int Stock(EResourceType type) {
    return world.InLevel<Game::Managers::ResourceManager::ResourceManager>().GetResourceCount(type);
  }

  RulesTest::LevelWorld world;
  RecordingDrops drops;
  RecordingLabels labels;
  RecordingFXPlayer effects;
  Game::Entities::Interactable::MaterialAnimator materials;
  Game::Helpers::DevModeManager::DevModeManager devMode;
  BaseStateServices services;
  std::vector<std::string> achievements;
  // Declared last and so destroyed first: the handler that captures this is gone before the
  // achievements vector and the world are.
  std::vector<DI::Subscription> _subs;
};

TEST_F(BaseStateTest, AnInteractableStateWithoutBalanceSettingsIsNamedOnceTheScenesAreUp) {
  // The scene manager must be in the services before State calls Construct, and the assertion
  // makes sure it is already initialized, since the complaint depends on that.
  services.SceneManager = &world.InLevel<Game::Managers::SceneManager::SceneManager>();
  ASSERT_TRUE(services.SceneManager->IsInitialized());
  State("Bush_0");
  EXPECT_TRUE(world.Game->Log->Contains(Engine::LogLevel::Error, "Balance settings is null on \"Bush/Bush_0\""));
  // Built without the State helper, because Interactable has to be false before Construct runs.
  auto& quiet = world.Game->engine->GetWorld().Create("Sign").Add<BaseState>();
  quiet.Interactable = false;
  quiet.Construct(services);
  EXPECT_FALSE(world.Game->Log->Contains(Engine::LogLevel::Error, "Sign"));
  // With an empty parent name the slash stays, so a root object reads as "/Lone".
  EXPECT_EQ(BaseState::BalanceSettingsMissingMessage("", "Lone"), "Balance settings is null on \"/Lone\"");
}

TEST_F(BaseStateTest, AnchorsAreTheCachedPositionPlusTheirOffsetsAndOnlyTheOutlineIsMirrored) {
  auto& s = State();
  s.GetGameObject()->SetPosition({0, 0, 0});
  s.OutlineSettings.Position = {1, 0, 0};
  s.FXSettings.Position = {1, 0, 0};
  s.HintSettings.RightPosition = {2, 0, 0};
  // Before Init, and while the cache is zero, the live position counts.
  s.GetGameObject()->SetPosition({3, 1, 0});
  EXPECT_EQ(s.GetPosition(), (Vec3{3, 1, 0}));
  s.Init();
  s.GetGameObject()->SetPosition({5, 5, 0});
  // Init cached (3, 1, 0), so moving the object to (5, 5, 0) no longer changes what GetPosition
  // returns.
  EXPECT_EQ(s.GetPosition(), (Vec3{3, 1, 0}));
  // A negative x scale on the parent flips the sign of the outline's x offset: 3 - 1 = 2. The
  // effect and hint offsets are added as they are: 3 + 1 = 4 and 3 + 2 = 5.
  s.GetGameObject()->Parent()->SetLocalScale({-1, 1, 1});
  EXPECT_EQ(s.GetOutlinePosition(), (Vec3{2, 1, 0}));
  EXPECT_EQ(s.GetFXPosition(), (Vec3{4, 1, 0}));
  EXPECT_EQ(s.GetHintPosition(Game::UI::EHintPositionType::Right), (Vec3{5, 1, 0}));
  // The arrow position is the bare right-hand offset, without the cached position added.
  EXPECT_EQ(s.GetRecArrowPosition(Game::UI::EHintPositionType::Right), (Vec3{2, 0, 0}));
  s.GetGameObject()->Parent()->SetLocalScale({1, 1, 1});
  // With the parent's scale positive again the outline offset counts as written: 3 + 1 = 4.
  EXPECT_EQ(s.GetOutlinePosition(), (Vec3{4, 1, 0}));
  // No renderer: a unit box at the position.
  EXPECT_EQ(s.GetBounds(), (Game::Entities::Interactable::Interfaces::Bounds{{3, 1, 0}, {1, 1, 1}}));
}

TEST_F(BaseStateTest, HintsShowForACostOrAYieldUnlessSwitchedOff) {
  struct Case {
    const char* Label;
    std::shared_ptr<BalanceSettings> Balance;
    bool HintsOff;
    bool Showing;
  };
  // The last row repeats the yield of the row above it, so the switch alone explains the different
  // result.
  const std::vector<Case> cases = {
      {"no balance", nullptr, false, false},
      {"neither cost nor yield", Balance({}, {}), false, false},
      {"a cost", Balance({Stack(EResourceType::Wood, 1)}, {}), false, true},
      {"a yield", Balance({}, {Stack(EResourceType::Food, 1)}), false, true},
      {"switched off", Balance({}, {Stack(EResourceType::Food, 1)}), true, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    // Set in every round, on or off, so no case inherits the switch from the one before.
    devMode.SetTutorsAndHintsDisabled(c.HintsOff);
    // Appended, not concatenated from a literal: GCC 12's Release build misreads that (-Wrestrict).
    std::string name(1, 'S');
    name += std::to_string(i++);
    EXPECT_EQ(State(name, c.Balance).IsShowingHint(), c.Showing);
  }
}

TEST_F(BaseStateTest, AHintShowsTheCostThenTheYieldWithTheAdditionalAmounts) {
  auto& s = State("Bush_0", Balance({Stack(EResourceType::Wood, 1)}, {Stack(EResourceType::Food, 2)}));
  // The state yields 2 food and the booster adds 3, so the second row must show 5 while the cost
  // row stays at 1 wood.
  s.AppliedBooster(BoosterType::StartPack, {BoosterArgument{Stack(EResourceType::Food, 3)}});
  StatesTest::RecordingHint hint;
  s.OnHintShown(hint);
  // Cost and yield run through the same four steps, cost first. Since the yield comes second, the
  // hint ends up with the type Give.
  EXPECT_EQ(hint.Calls(), (std::vector<std::string>{"SetType Require", "SetPosition", "AddRow negative", "FitToScreen",
                                                    "SetType Give", "SetPosition", "AddRow", "FitToScreen"}));
  ASSERT_EQ(hint.Rows().size(), 2u);
  EXPECT_EQ(hint.Rows()[0].Resources, (Stacks{Stack(EResourceType::Wood, 1)}));
  EXPECT_EQ(hint.Rows()[1].Resources, (Stacks{Stack(EResourceType::Food, 5)}));
  EXPECT_EQ(hint.Type(), Game::UI::UIHintType::Give);
  EXPECT_EQ(s.BalanceSettings->Give[0].ResourceCount, 2);  // the asset is untouched
}

TEST_F(BaseStateTest, TheHammerTakesAnIdleStateWithACostAndSilencesTheNextFinishEffect) {
  auto& s = State("Bush_0", Balance({Stack(EResourceType::Wood, 1)}, {}));
  auto& free = State("Bush_1", Balance({}, {Stack(EResourceType::Food, 1)}));
  EXPECT_TRUE(s.IsAvailableBonus());
  EXPECT_FALSE(free.IsAvailableBonus());  // no cost
  // Two separate things block the hammer: a running interaction and a bonus being applied. The
  // interaction is cancelled before the flag is set, so the flag alone accounts for the second
  // refusal.
  s.OnInteractionStarted();
  EXPECT_FALSE(s.IsAvailableBonus());
  s.OnInteractionCancelled();
  s.SetApplyingBonus(true);
  EXPECT_FALSE(s.IsAvailableBonus());
  s.SetApplyingBonus(false);
  EXPECT_TRUE(s.IsAvailableBonus());

  s.FXSettings.OnFinished = SomeEffect();
  effects.played.clear();
  s.ApplyHammerBonus(2);  // no bonus template: the finish effect still plays
  s.Exit();
  ASSERT_EQ(effects.played.size(), 1u);
  EXPECT_EQ(effects.played[0].Effect, s.FXSettings.OnFinished);
  EXPECT_FLOAT_EQ(effects.played[0].Timeout, 2);
  // Now the bonus has an effect of its own. One entry across ApplyHammerBonus and Exit means that
  // Exit kept its finish effect back.
  s.FXSettings.OnBonusApplyed = SomeEffect();
  effects.played.clear();
  s.ApplyHammerBonus(2);
  s.Exit();
  ASSERT_EQ(effects.played.size(), 1u);
  EXPECT_EQ(effects.played[0].Effect, s.FXSettings.OnBonusApplyed);
  // Entering again re-arms the finish effect.
  s.Enter();
  // Cleared after Enter, so that an effect played on entering would not be counted as the finish
  // effect.
  effects.played.clear();
  s.Exit();
  EXPECT_EQ(effects.played.size(), 1u);
}

TEST_F(BaseStateTest, StartPackKeepsTheStacksOfItsOwnYieldAndTheMergeAddsNothingForOthers) {
  // A state with two yields, of which only the wood gets an additional stack below.
  auto& wood = State("Wood", Balance({}, {Stack(EResourceType::Wood, 2), Stack(EResourceType::Food, 1)}));
  auto spell = std::vector<BoosterArgument>{Stack(EResourceType::Food, 1), Stack(EResourceType::Gold, 1),
                                            Stack(EResourceType::Wood, 1)};
  // Of the spell's three stacks only the wood is kept on a state that gives wood.
  auto& w = State("Wood2", Balance({}, {Stack(EResourceType::Wood, 2)}));
  w.AppliedBooster(BoosterType::StartPack, spell);
  // 2 wood of its own plus 1 from the spell makes 3; the food and gold of the spell leave no row
  // behind.
  EXPECT_EQ(w.GetProvidedResourcesWithAdditional(), (Stacks{Stack(EResourceType::Wood, 3)}));
  EXPECT_TRUE(w.GetDropResources().AdditionalResources);
  // 2 + 4 = 6 wood, as checked below.
  wood.AppliedBooster(BoosterType::StartPack, {BoosterArgument{Stack(EResourceType::Wood, 4)}});
  // Food has no additional stack: its count stays.
  EXPECT_EQ(wood.GetProvidedResourcesWithAdditional(),
            (Stacks{Stack(EResourceType::Wood, 6), Stack(EResourceType::Food, 1)}));
  // The spell's end clears them.
  w.AppliedBooster(BoosterType::StartPack, {});
  EXPECT_EQ(w.GetProvidedResourcesWithAdditional(), (Stacks{Stack(EResourceType::Wood, 2)}));
  EXPECT_FALSE(w.GetDropResources().AdditionalResources);
  // A state that yields nothing keeps what it had; other boosters are not this path.
  auto& none = State("None", Balance({Stack(EResourceType::Wood, 1)}, {}));
  none.AppliedBooster(BoosterType::StartPack, spell);
  EXPECT_FALSE(none.GetDropResources().AdditionalResources);
  // Acceleration must leave the StartPack stacks alone: the wood is still 2 + 4 = 6.
  wood.AppliedBooster(BoosterType::Acceleration, {BoosterArgument{1.5f}});
  EXPECT_EQ(wood.GetProvidedResourcesWithAdditional()[0].ResourceCount, 6);
}

// A state that gives its yield on each finish, as the families do.
class GivingState final : public BaseState {
 public:
  // Gives the test a public way to the inherited DropResources; the stacks are passed on
  // unchanged.
  void Give(const Stacks& stacks) { DropResources(stacks); }
};

TEST_F(BaseStateTest, DroppedResourcesReachTheStockAsBaseAndAdditionalPushesUnderOneLabel) {
  auto& s = State<GivingState>("Bush_0", Balance({}, {Stack(EResourceType::Wood, 2)}));
  // Sets up an additional stack of 3 wood, so giving 2 must raise the stock by 5.
  s.AppliedBooster(BoosterType::StartPack, {BoosterArgument{Stack(EResourceType::Wood, 3)}});
  const int before = Stock(EResourceType::Wood);
  int changes = 0;
  // Held in a local so that the subscription lasts through Give. The counter is declared before it
  // and therefore outlives it.
  auto sub = services.SignalBus->Subscribe<Game::Managers::ResourceManager::Signals::ResourceChangedSignal>(
      [&] { ++changes; });
  s.Give({Stack(EResourceType::Wood, 2)});
  EXPECT_EQ(Stock(EResourceType::Wood), before + 5);
  // Two change signals for one Give: the 2 base and the 3 additional wood are pushed separately.
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(drops.Flights().size(), 2u);
  EXPECT_EQ(drops.Flights()[0].Resources, (Stacks{Stack(EResourceType::Wood, 2)}));
  EXPECT_FALSE(drops.Flights()[0].Golden);
  EXPECT_EQ(drops.Flights()[1].Resources, (Stacks{Stack(EResourceType::Wood, 3)}));
  EXPECT_TRUE(drops.Flights()[1].Golden);
  // The label is not split like the flights: it shows the sum, 2 + 3 = 5, once.
  ASSERT_EQ(labels.Labels().size(), 1u);
  EXPECT_EQ(labels.Labels()[0].Resources, (Stacks{Stack(EResourceType::Wood, 5)}));
}

TEST_F(BaseStateTest, AFinishReportsTheAchievementsItsAssetNameCallsFor) {
  struct Case {
    const char* Name;
    std::vector<std::string> Events;
  };
  // The names probe the matching rule. The torch needs the full name, since a trailing "2" reports
  // nothing; "buildings" counts alone or with a suffix; and a capital B does not match.
  for (const Case& c : {Case{"obstacles.fogtorch", {"use_torch"}}, Case{"buildings.farm", {"buildings_30"}},
                        Case{"buildings", {"buildings_30"}}, Case{"Buildings.farm", {}},
                        Case{"obstacles.fogtorch2", {}}, Case{"obstacles.bush", {}}}) {
    SCOPED_TRACE(c.Name);
    // Cleared per case, because the fixture's list would otherwise still hold the events of the
    // earlier names.
    achievements.clear();
    auto& s = State(std::string("S_") + c.Name, Balance({}, {}, c.Name));
    s.OnInteractionFinished(1);
    EXPECT_EQ(achievements, c.Events);
  }
}

TEST_F(BaseStateTest, AFinishInALevelWithSpellsLeavesAStarWorthItsBonusPoints) {
  // The star depends on the level having spells, so without them the rest of the test would prove
  // nothing.
  ASSERT_TRUE(services.SpellManager->HasSpells());
  auto balance = Balance({}, {});
  balance->BonusPoints = 3;
  auto& s = State("Bush_0", balance);
  s.Init();
  // Looks at active items only, so that items present in the world but switched off are not taken
  // for stars.
  auto stars = [&] {
    std::vector<Game::Entities::GameItem::GameItemEntity*> out;
    for (auto* item : world.Game->engine->GetWorld().FindAll<Game::Entities::GameItem::GameItemEntity>())
      if (item->GetGameObject().ActiveInHierarchy()) out.push_back(item);
    return out;
  };
  const size_t before = stars().size();
  s.OnInteractionFinished(1);
  auto after = stars();
  // Fatal on purpose: back() on an empty vector would be undefined. The checks below also rely on
  // FindAll listing the new item last.
  ASSERT_EQ(after.size(), before + 1);
  // The item carries the 3 bonus points as its count.
  EXPECT_EQ(after.back()->CurrentSettings().Count, 3);
  EXPECT_EQ(after.back()->CurrentSettings().Position, s.GetPosition());
  // Without bonus points, nothing.
  auto& plain = State("Bush_1", Balance({}, {}));
  plain.OnInteractionFinished(1);
  // Still one more than at the start, which is the star of the first state; the second state added
  // none.
  EXPECT_EQ(stars().size(), before + 1);
}

TEST_F(BaseStateTest, AHopRisesAndComesBackAndIsNotStartedTwice) {
  auto& s = State("Bush_0", Balance({}, {}));
  const float y = s.GetGameObject()->Position().y;
  s.NotifyStartTask();
  // Four frames end inside the hop, so the Jump below arrives while it is playing. Thirty more are
  // enough for it to finish.
  world.Step(4);
  EXPECT_GT(s.GetGameObject()->Position().y, y);
  s.Jump();  // ignored while the hop plays
  world.Step(30);
  EXPECT_FLOAT_EQ(s.GetGameObject()->Position().y, y);
}

TEST_F(BaseStateTest, JoltingIsOneEndlessWobbleThatStopsBackUpright) {
  auto& s = State("Bush_0", Balance({}, {}));
  s.StartLighting();
  // The second call must not stack up: a single StopLighting below is enough to end the wobble.
  s.StartLighting();
  EXPECT_TRUE(s.IsLight());
  world.Step(3);
  EXPECT_NE(s.GetGameObject()->LocalRotation().ZDegrees(), 0.0f);
  s.StopLighting();
  EXPECT_FALSE(s.IsLight());
  // The state counts as unlit at once, but the object may need some frames to turn upright, so the
  // angle is checked after them.
  world.Step(30);
  EXPECT_NEAR(s.GetGameObject()->LocalRotation().ZDegrees(), 0.0f, 1e-3);
  s.StopJolting();  // nothing plays: nothing happens
}

TEST_F(BaseStateTest, PunchesAndTheGlintsOfTheMaterialAnimator) {
  auto& s = State("Bush_0", Balance({}, {}));
  s.NotifyCanProvideResources(true);
  s.NotifyHighlightGoal();
  // One glint from each of the two calls, and with true no tween is started on the object.
  EXPECT_EQ(materials.Calls(), (std::vector<std::string>{"PunchHighlight", "PunchHighlight"}));
  EXPECT_FALSE(world.Game->tweens->IsTweening(*s.GetGameObject()));
  s.NotifyCanProvideResources(false);  // with a rotation
  EXPECT_TRUE(world.Game->tweens->IsTweening(*s.GetGameObject()));
  s.Punch();  // a tween is running: no punch on top of it
  // Enough frames for the running punch to end; if the extra Punch had left a tween of its own
  // behind, the next check would see it.
  world.Step(40);
  EXPECT_FALSE(world.Game->tweens->IsTweening(*s.GetGameObject()));
  EXPECT_NEAR(s.GetGameObject()->LocalRotation().ZDegrees(), 0.0f, 1e-3);
  // With nothing running any more, the same call does start a tween.
  s.Punch();
  EXPECT_TRUE(world.Game->tweens->IsTweening(*s.GetGameObject()));
  s.StartFlashig();
  s.StopFlashig();
  EXPECT_EQ(materials.Calls().back(), "StopTargetFlashing");
}

TEST_F(BaseStateTest, JumpOnASkeletonPlaysAOneShotOnceFasterAndRestsOnItsFirstFrame) {
  auto& s = State("Bush_0", Balance({}, {}));
  auto& view =
      s.GetGameObject()->Add<Skeleton::SkeletalView>(world.Game->skeletons, world.Game->engine->Time(), world.Game->engine->Log());
  view.SetSkeletonName("Placeholder");
  view.SetStartAnimation("hit");
  view.Initialize();
  s.Construct(services);  // finds the skeletal view now
  const float y = s.GetGameObject()->Position().y;
  // With a skeleton in place, Jump speeds up the current one-shot to 1.1 instead of moving the
  // object.
  s.Jump();
  auto entry = view.GetAnimationState().Current();
  ASSERT_TRUE(entry);
  EXPECT_FLOAT_EQ(entry.TimeScale(), 1.1f);
  EXPECT_FALSE(world.Game->tweens->IsTweening(*s.GetGameObject()));  // no hop
  // After the one-shot has run out, its time scale is 0 and its track time is back near the start,
  // at 0.001, so the pose stands still there. The height is unchanged, because no hop took place.
  world.Step(60);
  EXPECT_FLOAT_EQ(entry.TimeScale(), 0.0f);
  EXPECT_NEAR(entry.TrackTime(), 0.001f, 1e-4);
  EXPECT_FLOAT_EQ(s.GetGameObject()->Position().y, y);
  // A looping animation is left alone.
  view.GetAnimationState().Play("idle", true);
  auto idle = view.GetAnimationState().Current();
  // The running animation is now a loop, and its time scale must stay at 1.
  s.Jump();
  EXPECT_FLOAT_EQ(idle.TimeScale(), 1.0f);
}

TEST_F(BaseStateTest, ABaseStateWithExitSoundFreezesItsAnimationOnExitAndHopsWithoutTheSkeleton) {
  auto& s = State<BaseStateWithExitSound>("Bush_0", Balance({}, {}));
  auto& view =
      s.GetGameObject()->Add<Skeleton::SkeletalView>(world.Game->skeletons, world.Game->engine->Time(), world.Game->engine->Log());
  view.SetSkeletonName("Placeholder");
  view.SetStartAnimation("hit");
  view.Initialize();
  // The first Construct, inside State, ran before the view existed; this second one lets the state
  // find it.
  s.Construct(services);
  s.Init();
  auto entry = view.GetAnimationState().Current();
  EXPECT_NEAR(entry.AnimationEnd(), 0.499f, 1e-4);
  // Leaving stops the clock of the animation without replacing it; entering again sets the speed
  // back to 1 and the track time to 0.
  s.Exit();
  EXPECT_FLOAT_EQ(entry.TimeScale(), 0.0f);
  s.Enter();
  EXPECT_FLOAT_EQ(entry.TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(entry.TrackTime(), 0.0f);
  // Unlike the plain BaseState above, this type starts a tween on the object even though a
  // skeleton is present.
  s.Jump();
  EXPECT_TRUE(world.Game->tweens->IsTweening(*s.GetGameObject()));
}

TEST_F(BaseStateTest, ATapableStateNeitherBlocksNorFreesItsWaypointAndFinishesQuietly) {
  // Logs attach and detach calls in order; the two waypoint queries answer with fixed empty
  // results.
  struct Path final : Game::Entities::Interactable::Interfaces::IPathController {
    std::vector<std::string> calls;
    void AttachToPath() override { calls.push_back("attach"); }
    void DetachFromPath() override { calls.push_back("detach"); }
    bool CheckWayPoint(const Game::Managers::PathService::WayPoint*) const override { return false; }
    std::vector<Game::Managers::PathService::WayPoint*> GetWayPoints() const override { return {}; }
  } path;
  // Set before both states are made, so that they are constructed with the same path recorder.
  services.PathController = &path;
  // On a plain BaseState this name would report "buildings_30" and the points would leave a star,
  // so silence below is down to the type.
  auto balance = Balance({}, {}, "buildings.tap");
  balance->BonusPoints = 2;
  auto& tap = State<TapableState>("Tap", balance);
  auto& plain = State("Plain", Balance({}, {}));
  tap.Enter();
  plain.Enter();
  // Both states entered but one attach was logged: the plain state's. The tapable one left the
  // path alone.
  EXPECT_EQ(path.calls, (std::vector<std::string>{"attach"}));
  // Counts every item, active or not, so a star made by the finish would change the number.
  const size_t items = world.Game->engine->GetWorld().FindAll<Game::Entities::GameItem::GameItemEntity>().size();
  tap.OnInteractionStarted();
  tap.OnInteractionFinished(1);
  EXPECT_TRUE(achievements.empty());
  EXPECT_EQ(world.Game->engine->GetWorld().FindAll<Game::Entities::GameItem::GameItemEntity>().size(), items);
  EXPECT_FALSE(tap.IsInteractaion());
  tap.Jump();
  EXPECT_FALSE(world.Game->tweens->IsTweening(*tap.GetGameObject()));
  // Detach and Attach still flip the flag when called directly.
  tap.Detach();
  EXPECT_FALSE(tap.PathSettings.Attached);
  tap.Attach();
  EXPECT_TRUE(tap.PathSettings.Attached);
}

// A state that hears the bonus updates, as the timed families hear their signals.
class ListeningState final : public BaseState {
 public:
  // Public so that the test can read it through a pointer while the state is alive.
  int Heard = 0;
  void Start() {
    Listen<Game::Managers::BonusManager::Signals::UpdateBonusSignal>([this] { ++Heard; });
  }
};

TEST_F(BaseStateTest, AStatesSubscriptionsEndWithItsComponent) {
  auto& s = State<ListeningState>("Bush_0", Balance({}, {}));
  s.Start();
  // Points into the state itself, so it is read before Destroy and not after.
  const int* heard = &s.Heard;
  services.SignalBus->Fire(Game::Managers::BonusManager::Signals::UpdateBonusSignal{});
  EXPECT_EQ(*heard, 1);
  world.Game->engine->GetWorld().Destroy(*s.GetGameObject());
  // Gives the world a frame to carry out the destruction before the next signal is fired.
  world.Step();
  // The handler is gone with the state (the sanitizer run would see a call into the freed state).
  services.SignalBus->Fire(Game::Managers::BonusManager::Signals::UpdateBonusSignal{});
}

TEST(MaterialAnimator, ALongLevelKeepsOnlyTheLatestGlints) {
  Game::Entities::Interactable::MaterialAnimator materials;
  // The cap only shows if more glints are asked for than KeptCount, so 300 has to stay above it.
  for (int i = 0; i < 300; ++i) materials.PunchHighlight();
  EXPECT_EQ(materials.Calls().size(), Game::Entities::Interactable::MaterialAnimator::KeptCount);
}

TEST_F(BaseStateTest, TheLevelDeclaresTheBarSignalsTheStatesFire) {
  // Checks the level's own bus, the one SetUp hands to the states.
  auto& bus = world.InLevel<DI::SignalBus>();
  EXPECT_TRUE(bus.IsDeclared<Game::UI::ProducingBar::Signals::ProducingStartSignal>());
  EXPECT_TRUE(bus.IsDeclared<Game::UI::TapableBar::Signals::TapableBarUpdatedSignal>());
  EXPECT_TRUE(bus.IsDeclared<Game::UI::RoundBar::Signals::RestoreableTapHideSignal>());
  // And the level's effects bind the resource flights and labels the states ask for.
  EXPECT_NE(world.Level().TryResolve<Game::FX::IFXDropResourcesManager>(), nullptr);
  EXPECT_NE(world.Level().TryResolve<Game::FX::IFXFloatingResourcesManager>(), nullptr);
}

TEST_F(BaseStateTest, TheBasePipelineIsRefusedAndTheDefaultsHold) {
  auto& s = State("Bush_0", Balance({}, {Stack(EResourceType::Food, 1)}));
  EXPECT_FALSE(s.IsProvideCustomPipeline());
  EXPECT_TRUE(s.IsAllWorkersAtOnce());
  EXPECT_TRUE(s.IsCheckPathToTarget());
  EXPECT_EQ(s.GetGiveResources(), (Stacks{Stack(EResourceType::Food, 1)}));
  EXPECT_FLOAT_EQ(s.GetScaleSettingsParam(), 0.8f);
  // The same yield as above but with a price: once there is a cost, GetGiveResources comes back
  // empty.
  auto& costly = State("Bush_1", Balance({Stack(EResourceType::Wood, 1)}, {Stack(EResourceType::Food, 1)}));
  EXPECT_TRUE(costly.GetGiveResources().empty());
}

}  // namespace
}  // namespace StatesTest
