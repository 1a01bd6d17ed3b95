/*
 * Drives the handlers that answer a refused order, for missing resources or for a blocked way, and
 * the handler that plays a burst when a bonus is applied. The resource test builds a bare engine
 * world with a registry it fills by hand and owns its handler; the other tests enter level 0 and
 * take the handlers from the level's container. Refusals travel as signals over a bus, while the
 * bonus handler is called directly. What happened is read from counters and notes kept by stub
 * components, and from what the arrow manager, the trail and the effect player report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/FXArrow/FXArrowManager.h"
#include "effects/FXPlayer/FXPlayer.h"
#include "effects/Handlers/FXBonusApplyHandler.h"
#include "effects/Handlers/TaskNotEnoughResourcesHandler.h"
#include "effects/Handlers/TaskPathBlockedHandler.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "kernel/Interactable/IFXSettingsProvider.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Interactable/IResourceAttentionProvider.h"
#include "kernel/Interactable/ITaskMarkerPositionProvider.h"
#include "kernel/Interfaces/IResourceConsumer.h"
#include "kernel/Path/Path.h"
#include "kernel/Path/WayPoint.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
namespace TaskSignals = Game::Managers::TaskManager::Signals;

// An object that gives `Gives`, asks for `Consumes` stacks and notes its nudges.
struct Provider final : Engine::Component,
                        KernelTest::InteractableDefaults<>,
                        Game::Entities::Interactable::Interfaces::IResourceAttentionProvider,
                        Game::Interfaces::IResourceConsumer,
                        Game::Entities::Interactable::IPlayerNotifyController {
  std::vector<EResourceType> Gives;
  // Only the number of stacks counts: 3 here makes three default stacks, with no type or amount
  // filled in.
  int Consumes = 0;
  bool Available = true;
  // Borrowed from the test and shared by the providers of one case, so entries keep the order of
  // the nudges. It must be set before a nudge arrives, as the notification writes through it
  // directly.
  std::vector<std::string>* Heard = nullptr;
  bool IsAvailable() const override { return Available; }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::vector<ResourceStack> GetProvidedResourcesForAttention() override {
    std::vector<ResourceStack> stacks;
    for (auto type : Gives) stacks.push_back({1, type, {}});
    return stacks;
  }
  std::vector<ResourceStack> GetConsumedResources() override { return std::vector<ResourceStack>(Consumes); }
  std::vector<ResourceStack> GetAllConsumedResources() override { return GetConsumedResources(); }
  // The mode goes into the text, so an expected "Bush nudged" also proves that the nudge was not a
  // soft one.
  void NotifyCanProvideResources(bool softMode) override {
    Heard->push_back(GetGameObject().Name() + (softMode ? " soft" : " nudged"));
  }
  void NotifyHighlightGoal() override {}
};

struct Registry final : Game::Managers::InteractableManager::IInteractableManager {
  // The components belong to the engine world; this list only points at them, in the order the
  // case creates its objects.
  std::vector<Game::Entities::Interactable::IInteractableTarget*> Targets;
  const std::vector<Game::Entities::Interactable::IInteractableTarget*>& GetInteractableTargets() const override {
    return Targets;
  }
};

}  // namespace

TEST(TaskNotEnoughResourcesHandler, NudgesTheAvailableGiverOfAMissingTypeThatAsksForTheFewestStacks) {
  struct Object {
    const char* Name;
    std::vector<EResourceType> Gives;
    int Consumes;
    bool Available;
  };
  struct Case {
    const char* Name;
    std::vector<Object> Objects;
    std::vector<EResourceType> Missing;
    std::vector<std::string> Heard;
  };
  using enum EResourceType;
  // In the first case the better giver stands second, so taking the first match would fail. In the
  // third the unavailable bush asks for 0 stacks against the farm's 2 and would win if
  // availability were ignored. In the second no object gives gold, the first missing type, so the
  // search has to go on to wood.
  const Case cases[] = {
      {"of two givers, the one asking for fewer stacks",
       {{"Farm", {Food}, 3, true}, {"Bush", {Food}, 1, true}},
       {Food},
       {"Bush nudged"}},
      {"any missing type counts",
       {{"Bush", {Food}, 0, true}, {"Tree", {Wood}, 0, true}},
       {Gold, Wood},
       {"Tree nudged"}},
      {"an unavailable giver is passed over",
       {{"Bush", {Food}, 0, false}, {"Farm", {Food}, 2, true}},
       {Food},
       {"Farm nudged"}},
      {"nobody gives what is missing", {{"Bush", {Food}, 0, true}}, {Gold}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // World, bus and registry are built anew for each case, so no provider or subscription carries
    // over.
    EngineFixture world;
    DI::SignalBus bus;
    bus.DeclareSignal<TaskSignals::TaskCreationFailedNotEnoughResourcesSignal>();
    Registry registry;
    std::vector<std::string> heard;
    for (const auto& o : c.Objects) {
      auto& provider = world.World().Create(o.Name).Add<Provider>();
      provider.Gives = o.Gives;
      provider.Consumes = o.Consumes;
      provider.Available = o.Available;
      provider.Heard = &heard;
      registry.Targets.push_back(&provider);
    }
    Game::Effects::Handlers::TaskNotEnoughResourcesHandler handler(registry, bus);
    handler.Initialize();
    std::vector<ResourceStack> missing;
    for (auto type : c.Missing) missing.push_back({2, type, {}});
    // The refused target is null, so the choice can rest only on the missing stacks and the
    // registered objects.
    bus.Fire(TaskSignals::TaskCreationFailedNotEnoughResourcesSignal{nullptr, missing});
    EXPECT_EQ(heard, c.Heard);
    handler.Dispose();
    // The same signal goes out on the same live bus. In the three cases that expect a nudge, a
    // subscription left behind would add a second entry to the list.
    bus.Fire(TaskSignals::TaskCreationFailedNotEnoughResourcesSignal{nullptr, missing});
    EXPECT_EQ(heard, c.Heard) << "nothing heard after disposal";
  }
}

namespace {

// What stands in a blocked way: it hears of it and says where its marker goes.
struct Blocker final : Engine::Component,
                       Game::Entities::Interactable::IPlayerNotifyController,
                       Game::Entities::Interactable::Interfaces::ITaskMarkerPositionProvider {
  // A counter rather than a flag, so that a repeated refusal can be told from the first one.
  int Blocked = 0;
  void NotifyPathBlocked() override { ++Blocked; }
  void NotifyCanProvideResources(bool) override {}
  void NotifyHighlightGoal() override {}
  // The marker stands 2 above the object while the cancel button stands on it, so an arrow placed
  // by the wrong one of the two would be 2 too low.
  Engine::Vec3 GetTaskMarkerPosition() const override { return GetGameObject().Position() + Engine::Vec3{0, 2, 0}; }
  Engine::Vec3 GetCancelButtonPosition() const override { return GetGameObject().Position(); }
};

// Level 0 in play with two blockers, each attached to a way point of its own road.
struct BlockedWay {
  RulesTest::LevelWorld Level;
  Blocker* Stump = nullptr;
  Blocker* Rock = nullptr;
  // House, yard, road and bush in that order; these are the indices Refuse takes. The entries are
  // null until Start has found them.
  Game::Managers::PathService::WayPoint* Points[4] = {};

  bool Start() {
    Level.EnterGameplay(0);
    // A fatal assertion inside EnterGameplay only leaves that function, so it has to be asked for
    // here before the level is used.
    if (testing::Test::HasFatalFailure()) return false;
    const char* names[] = {"WayPoint_House", "WayPoint_Yard", "WayPoint_Road", "WayPoint_Bush_1"};
    auto& world = Level.Game->engine->GetWorld();
    for (int i = 0; i < 4; ++i) {
      auto* object = world.FindByName(names[i]);
      // The assignment inside the condition stores the way point and tests it for null in one go,
      // so a missing object and an object without the component end the same way.
      if (!object || !(Points[i] = object->Get<Game::Managers::PathService::WayPoint>())) {
        ADD_FAILURE() << "no way point " << names[i];
        return false;
      }
    }
    Stump = &world.Create("Stump").Add<Blocker>();
    Stump->GetGameObject().SetPosition(Points[1]->GetGameObject().Position());
    Rock = &world.Create("Rock").Add<Blocker>();
    // The yard carries the stump and the road carries the rock. Start attaches nothing to the
    // house or the bush, which the last checks of the test rely on.
    Points[1]->ConnectedSceneObjects.push_back(&Stump->GetGameObject());
    Points[2]->ConnectedSceneObjects.push_back(&Rock->GetGameObject());
    return true;
  }
  // A refusal whose way runs from the bush back to the house.
  void Refuse(std::vector<int> points) {
    // The indices become way points in the order given, so the caller decides which point is the
    // last and which the last but one.
    std::vector<Game::Managers::PathService::WayPoint*> way;
    for (int i : points) way.push_back(Points[i]);
    // Fired on the level's own bus with a null target, so the handler the level installed answers
    // and has only the path to go by.
    Level.InLevel<DI::SignalBus>().Fire(TaskSignals::TaskCreationFailedPathBlockedSignal{
        nullptr, Game::Managers::PathService::Path(Game::Managers::PathService::Path::EPathStatus::Blocked, way)});
  }
  Game::FX::FXArrowManager& Arrows() { return Level.InLevel<Game::FX::FXArrowManager>(); }
  Game::Effects::Handlers::TaskPathBlockedHandler& Handler() {
    return Level.InLevel<Game::Effects::Handlers::TaskPathBlockedHandler>();
  }
  // Thirty frames make a second: 0.6 gives 18 frames and 2.5 gives 75. The cast drops any part of
  // a frame.
  void Seconds(double s) { Level.Step(static_cast<int>(s * 30)); }
};

}  // namespace

TEST(TaskPathBlockedHandler, TheNearestBlockerHearsOfItAndGetsAnArrowAndATrailOnceInOneAndAHalfSeconds) {
  BlockedWay w;
  if (!w.Start()) return;
  // From the house over the yard (the stump) and the road (the rock) to the bush: walked back from
  // the last but one, the rock comes first.
  w.Refuse({0, 1, 2, 3});
  // The way has points 0 to 3; the last, 3, is skipped, and 2 carries the rock, so the walk ends
  // before it reaches the stump at 1.
  EXPECT_EQ(w.Rock->Blocked, 1);
  EXPECT_EQ(w.Stump->Blocked, 0) << "one blocker a refusal";
  ASSERT_EQ(w.Arrows().ShownCount(), 1);
  auto* arrows = w.Level.InLevel<Game::UI::UIGameCanvas>().GetGameObject().Find("FXArrow");
  ASSERT_NE(arrows, nullptr);
  Engine::GameObject* arrow = nullptr;
  // Children that are not active are passed over; with exactly one arrow shown, the active child
  // is that arrow.
  for (auto* child : arrows->Children())
    if (child->ActiveSelf()) arrow = child;
  ASSERT_NE(arrow, nullptr) << "the arrow is an image of the game canvas's \"FXArrow\"";
  // The marker is 2 above the rock and the arrow 1 above the marker, so it hangs 3 above the rock
  // itself.
  EXPECT_EQ(arrow->Position(), (w.Rock->GetTaskMarkerPosition() + Engine::Vec3{0, 1, 0}));
  // Kept so that the repeated refusal can be shown to leave the trail as it was.
  const int dots = w.Handler().DotCount();
  EXPECT_GT(dots, 0) << "a trail along the way";
  w.Seconds(0.6);
  EXPECT_GT(arrow->GetInChildren<UI::Image>(true)->GetColor().a, 0.9f) << "faded in";

  // Again within 1.5 s: heard again, nothing new shown; another blocker is shown at once.
  w.Refuse({0, 1, 2, 3});
  // Only 0.6 s have passed since the first refusal. The notice to the object is not held back by
  // the waiting time; the arrow and the trail are.
  EXPECT_EQ(w.Rock->Blocked, 2);
  EXPECT_EQ(w.Arrows().ShownCount(), 1);
  EXPECT_EQ(w.Handler().DotCount(), dots);
  // Without point 2 the last but one is the yard, so the stump is met first. Its arrow appears
  // although the rock was shown moments ago, so the waiting time is kept for each blocker.
  w.Refuse({0, 1, 3});
  EXPECT_EQ(w.Stump->Blocked, 1);
  EXPECT_EQ(w.Arrows().ShownCount(), 2);

  // Everything is put away once shown; later the rock is shown again.
  w.Seconds(2.5);
  // 0.6 s and 2.5 s make 3.1 s since the rock's arrow appeared, well beyond the 1.5 s in which it
  // is not shown again.
  EXPECT_EQ(w.Arrows().ShownCount(), 0);
  EXPECT_EQ(w.Handler().DotCount(), 0);
  EXPECT_FALSE(arrow->ActiveSelf());
  w.Refuse({0, 1, 2, 3});
  // This refusal is the rock's third notice, which is why the next one is expected to bring the
  // count to 4.
  EXPECT_EQ(w.Arrows().ShownCount(), 1);

  // A way of two points looks only at the first; a way with nothing attached shows nothing.
  w.Refuse({2, 3});
  // In a way of two points the last but one is also the first, here the road with the rock.
  EXPECT_EQ(w.Rock->Blocked, 4);
  w.Refuse({3, 2});
  // Turned round, the rock stands on the last point and the bush has no blocker, so the count
  // stays at 4.
  EXPECT_EQ(w.Rock->Blocked, 4) << "the last point is not looked at";
}

namespace {
struct BonusTarget final : Game::Entities::Interactable::Interfaces::IFXSettingsProvider {
  // A place away from the origin, so a burst left at a default position would not pass.
  Engine::Vec3 GetFXPosition() const override { return {3, 1, 0}; }
  float GetPauseEffect() const override { return 0; }
};
}  // namespace

TEST(FXBonusApplyHandler, PlaysTheLevelsBurstWhereTheObjectPlaysItsEffects) {
  RulesTest::LevelWorld level;
  level.EnterGameplay(0);
  if (testing::Test::HasFatalFailure()) return;
  auto& player = level.InLevel<Game::FX::FXPlayer>();
  // Entering the level may already have played effects, so only the growth by one is checked and
  // the newest entry examined.
  const size_t before = player.GetPlayed().size();
  // The target is a temporary that ends with this statement, so the handler can use it only during
  // the call.
  level.InLevel<Game::Effects::Handlers::FXBonusApplyHandler>().FXBonusApply(BonusTarget{});
  const auto played = player.GetPlayed();
  ASSERT_EQ(played.size(), before + 1);
  EXPECT_EQ(played.back()->GetGameObject().Position(), (Engine::Vec3{3, 1, 0}));
  EXPECT_FALSE(level.Game->Log->Contains(Engine::LogLevel::Warning, "cold")) << "its template is warmed";
}
