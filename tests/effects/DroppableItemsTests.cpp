// Bonus icons flying to level 2's bonus bar and coins flying to a coin counter, over the windows:
// the application's drop manager over the booted game, its real bus, tweens and routine host.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/FXDroppableItemManager/FXDroppableItemManager.h"
#include "frame/Cameras/CameraView.h"
#include "frame/Cameras/InterfaceCamera.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "kernel/CoinDisplay/ICoinDisplay.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/UIBonusDisplay/IUIBonusDisplay.h"
#include "kernel/WindowManager/Signals/CoinDisplayRegisterSignal.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::FX::FXDroppableItemManager;
using Game::Managers::BonusManager::BonusType;
using Game::UI::Windows::Signals::CoinDisplayRegisterSignal;

// Tests a box around `b`, with each axis compared on its own. A wide `within` suits a target that
// is still being approached.
bool Near(Engine::Vec3 a, Engine::Vec3 b, float within = 1e-2f) {
  return std::fabs(a.x - b.x) < within && std::fabs(a.y - b.y) < within && std::fabs(a.z - b.z) < within;
}

// A coin counter that is no scene object: it counts as absent only once it announces none.
struct CounterAt final : Game::UI::ICoinDisplay {
  Engine::Vec3 At;
  Engine::Vec3 GetCoinPosition() override { return At; }
};

// A coin counter of a scene: it counts as absent once its object is destroyed.
class SceneCounter final : public Engine::Component, public Game::UI::ICoinDisplay {
 public:
  // The position is read from the object at each call, so a counter that moves is followed, but
  // the object must still exist.
  Engine::Vec3 GetCoinPosition() override { return GetGameObject().Position(); }
};

// The booted game at the menu; `InLevel` enters level 2's play, whose bonus bar announces itself.
struct DropsWorld {
  RulesTest::LevelWorld World;
  FXDroppableItemManager* Drops = nullptr;

  // Failure is checked twice because a fatal failure inside `EnterGameplay` returns from that
  // function and not from this constructor. In either case `Drops` stays null and the test leaves
  // early.
  explicit DropsWorld(bool inLevel) {
    if (testing::Test::HasFailure()) return;
    if (inLevel) World.EnterGameplay(2);
    if (testing::Test::HasFatalFailure()) return;
    Drops = &World.App<FXDroppableItemManager>();
    EXPECT_EQ(static_cast<Game::FX::IFXDroppableItemManager*>(Drops),
              &World.App<Game::FX::IFXDroppableItemManager>());
  }
  // Announces a counter over the real bus, as a window would. Null is a valid argument and
  // withdraws the current one.
  void Register(Game::UI::ICoinDisplay* display) { World.Bus().Fire(CoinDisplayRegisterSignal{display}); }
  Engine::GameObject& Node() {
    return *World.App<Game::UI::UIGlobalCanvas>().GetGameObject().Find("FXDroppableItems");
  }
  // The screen point of a world point of the HUD, through the interface camera.
  Engine::Vec3 OnScreen(Engine::Vec3 world) {
    auto* view = World.App<Game::Managers::CameraManager::InterfaceCamera>().GetView();
    Render::Camera* camera = view ? view->GetEngineCamera() : nullptr;
    if (!camera) return world;
    const Engine::Vec2 p = camera->WorldToScreen(world, World.Game->engine->Screen());
    return {p.x, p.y, 0};
  }
  size_t Flying() { return Drops->GetFlying().size(); }
};

// Checks the timetable of a bonus drop: starts at 0, 0.2 and 0.4 s and 0.3 s of flight put the
// landings at 0.3, 0.5 and 0.7 s.
TEST(FXDroppableItems, ThreeBonusesLandOnTheirSlotOnePerFifthOfASecondAndCallBackOnceEach) {
  DropsWorld f(true);
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  auto* bar = f.Drops->GetBonusDisplay();
  ASSERT_NE(bar, nullptr) << "the level's bonus bar announced itself";
  EXPECT_EQ(bar, &f.World.InLevel<Game::UI::IUIBonusDisplay>());
  const Engine::Vec3 slot = f.OnScreen(bar->GetBonusSlotPosition(BonusType::MultifunctionalHammer).Position());
  const Engine::Vec3 from{640, 200, 0};
  int landed = 0, onSlot = 0;
  // A landing item calls back standing on the slot, before it goes back to the pool.
  f.Drops->DropBonus(from, BonusType::MultifunctionalHammer, 3, [&] {
    ++landed;
    // The node also holds inactive items of the pool, hence the test of `ActiveSelf`. Landings are
    // 0.2 s apart, so one item at most stands on the slot at each callback and the total must be
    // 3.
    for (Engine::GameObject* item : f.Node().Children())
      if (item->ActiveSelf() && Near(item->Position(), slot)) ++onSlot;
  });
  ASSERT_EQ(f.Flying(), 1u) << "the first leaves at once";
  FXDroppableItemManager& drops = *f.Drops;
  // The reference stays usable after the landing because the object is pooled, not destroyed; the
  // last check of the test relies on that.
  Engine::GameObject& first = drops.GetFlying()[0]->GetGameObject();
  EXPECT_EQ(first.Parent(), &f.Node());
  f.World.Step(2);
  auto* image = first.GetInChildren<UI::Image>(true);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->Name(), "MultifunctionalHammerMarket");
  EXPECT_NEAR(first.LocalScale().x, 2.5f, 1e-4f);

  // 0.3 s of flight each, one leaving every 0.2 s: the first lands after the second has left.
  f.World.Step(5);  // 0.23 s
  EXPECT_EQ(f.Flying(), 2u);
  EXPECT_EQ(landed, 0);
  f.World.Step(3);  // 0.33 s
  EXPECT_EQ(landed, 1);
  // 16 frames: the second landed at 0.5 s, and the third, out since 0.4 s, is alone in the air.
  f.World.Step(6);  // 0.53 s
  EXPECT_EQ(landed, 2);
  EXPECT_EQ(f.Flying(), 1u);
  f.World.Step(6);  // 0.73 s
  EXPECT_EQ(landed, 3);
  EXPECT_EQ(onSlot, 3);
  EXPECT_EQ(f.Flying(), 0u);
  EXPECT_EQ(f.Drops->Pool().NumActive(), 0);
  EXPECT_FALSE(first.ActiveSelf());
}

TEST(FXDroppableItems, TwelveCoinsLeaveOneThenFiveAFrameAndTheLastLandingEndsTheDrop) {
  DropsWorld f(false);
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  CounterAt counter;
  counter.At = {200, 650, 0};
  f.Register(&counter);
  // Starting at -1 tells a completion that did not run from one that ran before any landing.
  int landed = 0, completed = 0, landedWhenComplete = -1;
  f.Drops->DropCoins({640, 300, 0}, 12, [&] { ++landed; }, [&] {
    ++completed;
    landedWhenComplete = landed;
  });
  // The first sample is taken before any frame passes, so it shows what left inside the call. Then
  // 1 + 5 + 5 + 1 = 12.
  std::vector<size_t> leaving = {f.Flying()};
  for (int i = 0; i < 3; ++i) {
    f.World.Step();
    leaving.push_back(f.Flying());
  }
  EXPECT_EQ(leaving, (std::vector<size_t>{1, 6, 11, 12}));
  auto* image = f.Drops->GetFlying()[0]->GetGameObject().GetInChildren<UI::Image>(true);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->Name(), "Coin0");
  // Each grows for 0.2 s and flies 0.6 to 0.8 s more to the counter.
  Engine::Vec3 last{};
  // The last coin leaves on the third frame, 0.1 s, and needs at most 0.2 + 0.8 s, so it lands by
  // about frame 33 of the 40 allowed.
  for (int frame = 0; frame < 40 && completed == 0; ++frame) {
    // Sampled before each step, because a landing coin drops out of the list during it. `last` is
    // thus the position one frame short of the counter, which is why the check below allows 40
    // units.
    if (!f.Drops->GetFlying().empty()) last = f.Drops->GetFlying().back()->GetGameObject().Position();
    f.World.Step();
  }
  EXPECT_EQ(landed, 12);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(landedWhenComplete, 12) << "the drop ends after the last landing";
  EXPECT_TRUE(Near(last, counter.At, 40)) << last.x << "," << last.y;
  EXPECT_EQ(f.Drops->Pool().NumActive(), 0);
  // Further frames would reveal a second completion.
  f.World.Step(10);
  EXPECT_EQ(completed, 1);
}

TEST(FXDroppableItems, NoCoinsEndTheDropInsideTheCall) {
  DropsWorld f(false);
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  CounterAt counter;
  // With a live counter in place, the immediate end comes from the count of zero and not from a
  // missing target.
  f.Register(&counter);
  int completed = 0;
  f.Drops->DropCoins({0, 0, 0}, 0, [] { ADD_FAILURE() << "no coin"; }, [&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(f.Drops->Pool().NumActive(), 0);
}

// With the menu's counter gone, one that announced none in its place, or one destroyed with its scene, nothing
// flies and every grant runs inside the call.
TEST(FXDroppableItems, WithoutALiveTargetEveryCallbackRunsAtOnceSoNothingGrantedIsLost) {
  struct Case {
    const char* Name;
    // Each case receives its own freshly booted world, so one case's way of losing the counter
    // cannot affect the next.
    std::function<void(DropsWorld&)> Arrange;
  };
  // Declared outside the loop so that it outlives each world it is announced to.
  CounterAt counter;
  const std::vector<Case> cases = {
      // The menu's own coin counter announces itself; without it no counter is left.
      {"the menu's counter gone",
       [](DropsWorld& f) {
         Engine::GameObject* menuCounter = f.World.Game->engine->GetWorld().FindByName("CoinDisplay", true);
         if (menuCounter) f.World.Game->engine->GetWorld().Destroy(*menuCounter);
         f.World.Step();
       }},
      {"announced none in its place",
       [&](DropsWorld& f) {
         f.Register(&counter);
         // The null replaces a counter that was just accepted, so the drop manager must forget the
         // earlier one rather than ignore the signal.
         f.Register(nullptr);
       }},
      {"destroyed with its scene",
       [](DropsWorld& f) {
         Engine::GameObject& menu = f.World.Game->engine->GetWorld().Create("CoinCounter");
         f.Register(&menu.Add<SceneCounter>());
         // Shows that the counter was taken up first; otherwise the null found later would prove
         // nothing about its destruction.
         ASSERT_NE(f.Drops->GetCoinDisplay(), nullptr);
         f.World.Game->engine->GetWorld().Destroy(menu);
         f.World.Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    DropsWorld f(false);
    if (testing::Test::HasFatalFailure() || !f.Drops) return;
    c.Arrange(f);
    EXPECT_EQ(f.Drops->GetCoinDisplay(), nullptr);
    int coins = 0, completed = 0, bonuses = 0;
    // The completion must come after all seven coin callbacks, even when everything runs inside
    // one call, so the order is checked within it.
    f.Drops->DropCoins({0, 0, 0}, 7, [&] { ++coins; }, [&] {
      ++completed;
      EXPECT_EQ(coins, 7);
    });
    f.Drops->DropBonus({0, 0, 0}, BonusType::CancelTask, 2, [&] { ++bonuses; });
    EXPECT_EQ(coins, 7);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(bonuses, 2) << "no level's bar has announced itself at the menu";
    EXPECT_EQ(f.Flying(), 0u);
  }
}

TEST(FXDroppableItems, ABonusBarDestroyedWithItsLevelIsNoTarget) {
  DropsWorld f(true);
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  // The display interface gives no access to a scene object, so the bar is cast across to its
  // component side. A display that is no component would give null and stop the test.
  auto* bar = dynamic_cast<Engine::Component*>(f.Drops->GetBonusDisplay());
  ASSERT_NE(bar, nullptr);
  f.World.Game->engine->GetWorld().Destroy(bar->GetGameObject());
  f.World.Step();
  EXPECT_EQ(f.Drops->GetBonusDisplay(), nullptr);
  int bonuses = 0;
  // As with coins, a lost target must not lose the grant: all three callbacks run before the call
  // returns.
  f.Drops->DropBonus({0, 0, 0}, BonusType::Acceleration, 3, [&] { ++bonuses; });
  EXPECT_EQ(bonuses, 3);
  EXPECT_EQ(f.Flying(), 0u);
}

TEST(FXDroppableItems, ThePauseFreezesTheCoinsInFlightAndTheResumeReleasesThem) {
  DropsWorld f(false);
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  CounterAt counter;
  counter.At = {100, 600, 0};
  f.Register(&counter);
  int landed = 0, completed = 0;
  f.Drops->DropCoins({640, 300, 0}, 3, [&] { ++landed; }, [&] { ++completed; });
  // After 8 frames, 0.27 s, all three coins have left and finished growing, and none can have
  // landed, since that takes at least 0.8 s. The pause therefore catches them in flight.
  f.World.Step(8);
  f.World.Bus().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{true});
  std::vector<Engine::Vec3> frozen;
  for (auto* item : f.Drops->GetFlying()) frozen.push_back(item->GetGameObject().Position());
  ASSERT_EQ(frozen.size(), 3u);
  // Two seconds are longer than any of these flights, so a coin that ignored the pause would have
  // landed.
  f.World.Step(60);
  std::vector<Engine::Vec3> still;
  for (auto* item : f.Drops->GetFlying()) still.push_back(item->GetGameObject().Position());
  // Compared exactly, without a tolerance: a paused coin may not drift at all.
  EXPECT_EQ(still, frozen);
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(completed, 0) << "the drop waits for its coins";
  f.World.Bus().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{false});
  // The coins resume from where they stood. At most about 0.8 s of flight is left, and 40 frames
  // give 1.33 s.
  f.World.Step(40);
  EXPECT_EQ(landed, 3);
  EXPECT_EQ(completed, 1);
}

TEST(FXDroppableItems, DisposeStopsEveryDropUnderWayAndTakesBackTheItemsInFlight) {
  DropsWorld f(false);
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  CounterAt counter;
  counter.At = {100, 600, 0};
  f.Register(&counter);
  int landed = 0, completed = 0;
  f.Drops->DropCoins({640, 300, 0}, 30, [&] { ++landed; }, [&] { ++completed; });
  // Two drops run at once so that a manager which kept track of just the latest one would be
  // caught.
  f.Drops->DropCoins({640, 300, 0}, 30, [&] { ++landed; }, [&] { ++completed; });
  f.World.Step();
  // One frame on, more than the first coin of each drop is in the air, while most of the 60 are
  // still waiting to leave.
  ASSERT_GT(f.Flying(), 2u);
  f.Drops->Dispose();
  EXPECT_EQ(f.Flying(), 0u);
  EXPECT_EQ(f.Drops->Pool().NumActive(), 0);
  // Two seconds would let the waiting coins start and land if either routine had survived. Unlike
  // a missing target, disposal runs none of the callbacks.
  f.World.Step(60);
  EXPECT_EQ(f.Drops->Pool().NumActive(), 0) << "neither drop goes on";
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(completed, 0);
}

}  // namespace
