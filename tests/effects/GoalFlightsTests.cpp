// The goal icons of level 2 in play flying to the goal strip, over the level's real HUD and tweens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/FXFlyingGoalManager/FXFlyingGoalManager.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/UIGoalDisplay/IUIGoalDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::FX::FXFlyingGoal;
using Game::FX::FXFlyingGoalManager;
using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::AudioManager::Signals::UIAudioPlaySignal;

// Compares each axis on its own with a strict limit, so a point may be off by nearly `within` on
// all three axes at once and still count as near.
bool Near(Engine::Vec3 a, Engine::Vec3 b, float within = 1e-3f) {
  return std::fabs(a.x - b.x) < within && std::fabs(a.y - b.y) < within && std::fabs(a.z - b.z) < within;
}

// Level 2 in play (its goals: the farm, by its task, and 10 wood), frames of 1/30 s, the interface
// sounds heard.
struct GoalsWorld {
  RulesTest::LevelWorld World;
  // Stays null when the constructor leaves early. The tests check it as well as HasFatalFailure,
  // because line-by-line EXPECT failures also end the setup and are not fatal.
  FXFlyingGoalManager* Goals = nullptr;
  std::vector<UIAudioPlaySignal> Sounds;
  // Declared last, so it is destroyed first, while the sound list its handler writes to and the
  // world that owns the bus still exist.
  DI::Subscription Heard;

  GoalsWorld() {
    if (testing::Test::HasFailure()) return;
    World.EnterGameplay(2);
    // A fatal assertion inside EnterGameplay returns from that function alone, so the setup has to
    // look for the failure itself before it resolves anything from the level.
    if (testing::Test::HasFatalFailure()) return;
    Goals = &World.InLevel<FXFlyingGoalManager>();
    EXPECT_EQ(static_cast<Game::FX::IFXFlyingGoalManager*>(Goals),
              &World.InLevel<Game::FX::IFXFlyingGoalManager>());
    // Listening starts once the level is in play, so sounds made on the way in are not recorded.
    // The handler captures `this`, so the struct must stay where it was built.
    Heard = World.Bus().Subscribe<UIAudioPlaySignal>([this](const UIAudioPlaySignal& s) { Sounds.push_back(s); });
  }
  Engine::Vec3 Slot(const std::string& goal) {
    return World.InLevel<Game::UI::IUIGoalDisplay>().GetGoalIconPosition(goal);
  }
  // The one icon of the pool in flight.
  Engine::GameObject* Flying() {
    // The node is looked up by name under the game canvas, and a missing node gives null just as
    // an empty pool does. With two icons in flight the first active child wins, so callers wait
    // until one is left.
    Engine::GameObject* node = World.InLevel<Game::UI::UIGameCanvas>().GetGameObject().Find("FXFlyingGoals");
    if (!node) return nullptr;
    for (Engine::GameObject* child : node->Children())
      if (child->ActiveSelf()) return child;
    return nullptr;
  }
  std::vector<EUIAudioClip> Clips() const {
    std::vector<EUIAudioClip> clips;
    for (const auto& s : Sounds) clips.push_back(s.AudioClip);
    return clips;
  }
};

TEST(FXFlyingGoals, AGoalIconFliesToTheCentreHoldsAndLandsOnItsSlotWithThreeSoundsThenCallsBack) {
  GoalsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Goals) return;
  const Engine::Vec3 bush{6, -3, 0};
  const Engine::Vec3 slot = f.Slot("Wood");
  // An unknown tag lands at the origin, so a slot there could not be told from a wood goal that
  // was not found.
  ASSERT_FALSE(Near(slot, {0, 0, 0})) << "the strip has a wood slot away from the centre";
  int landed = 0;
  f.Goals->DropGoal(bush, "Wood", [&] { ++landed; });
  // No frame has run yet: DropGoal itself takes the icon from the pool, activates it and places it
  // at the start point.
  Engine::GameObject* icon = f.Flying();
  ASSERT_NE(icon, nullptr) << "the icon is drawn under the game canvas's node";
  EXPECT_TRUE(Near(icon->Position(), bush));
  EXPECT_TRUE(f.Goals->IsInProgress());
  f.World.Step(2);  // the sprite arrives
  auto* image = icon->GetInChildren<UI::Image>(true);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite()->Name(), "Wood_flying");
  EXPECT_EQ(f.Clips(), std::vector<EUIAudioClip>{EUIAudioClip::GoalFlying});
  EXPECT_TRUE(f.Sounds.at(0).IsIgnorePause);

  // At 0.5 s it is in the centre, where it holds until 0.7 s; it grows to 3 by 0.6 s.
  f.World.Step(14);  // 16 frames: 0.53 s
  EXPECT_TRUE(Near(icon->Position(), {0, 0, 0}, 0.05f)) << icon->Position().x << "," << icon->Position().y;
  EXPECT_EQ(f.Clips(), (std::vector<EUIAudioClip>{EUIAudioClip::GoalFlying, EUIAudioClip::GoalInCenter}));
  f.World.Step(3);  // 0.63 s
  EXPECT_TRUE(Near(icon->Position(), {0, 0, 0}, 0.05f));
  // 2 + 14 + 3 = 19 frames make 0.63 s, which is after the growth ends at 0.6 s and before the
  // hold ends at 0.7 s.
  EXPECT_NEAR(icon->LocalScale().x, 3, 0.1f);
  EXPECT_TRUE(f.Goals->IsInProgress());
  EXPECT_EQ(landed, 0);

  // It lands on its slot after 1.2 s, shrunk back to 2, goes back to the pool and calls back once.
  f.World.Step(16);  // 1.17 s
  // 35 frames make 1.17 s, the last check before the landing at 1.2 s; the two frames after it
  // reach 1.23 s.
  EXPECT_EQ(landed, 0);
  EXPECT_TRUE(f.Goals->IsInProgress());
  EXPECT_NEAR(icon->LocalScale().x, 2, 0.1f);
  f.World.Step(2);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(f.Goals->IsInProgress());
  // The pointer is still good after the landing because the pool deactivates the icon instead of
  // destroying it.
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_EQ(f.Goals->Pool()->NumActive(), 0);
  EXPECT_EQ(f.Clips(), (std::vector<EUIAudioClip>{EUIAudioClip::GoalFlying, EUIAudioClip::GoalInCenter,
                                                  EUIAudioClip::GoalCompleted}));
  // Another second of frames would show a callback that fires again.
  f.World.Step(30);
  EXPECT_EQ(landed, 1);
}

TEST(FXFlyingGoals, ALaterFlightKeepsTheManagerBusyUntilItLandsAndAnUnknownTagLandsInTheCentre) {
  GoalsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Goals) return;
  std::vector<std::string> landed;
  f.Goals->DropGoal({4, 2, 0}, "Farm", [&] { landed.push_back("Farm"); });
  f.World.Step(15);  // 0.5 s
  f.Goals->DropGoal({-4, 2, 0}, "Statue", [&] { landed.push_back("Statue"); });
  EXPECT_EQ(f.Goals->Pool()->NumActive(), 2);
  f.World.Step(24);  // the first has landed, the second is on its way
  // The first flight is now 15 + 24 = 39 frames old, 1.3 s, and the second 24 frames, 0.8 s, so
  // just one of them is past the 1.2 s landing.
  EXPECT_EQ(landed, std::vector<std::string>{"Farm"});
  EXPECT_TRUE(f.Goals->IsInProgress()) << "the second flight still runs";
  // Taken now because one active icon is left. Its position can still be read after it returns to
  // the pool.
  Engine::GameObject* statue = f.Flying();
  ASSERT_NE(statue, nullptr);
  f.World.Step(14);
  EXPECT_EQ(landed, (std::vector<std::string>{"Farm", "Statue"}));
  EXPECT_FALSE(f.Goals->IsInProgress());
  // The second flight has had 24 + 14 = 38 frames, 1.27 s, so this is its resting place and not
  // its hold in the centre.
  EXPECT_TRUE(Near(statue->Position(), {0, 0, 0}, 1e-2f)) << "a tag without a slot lands in the centre";
}

TEST(FXFlyingGoals, ThePauseFreezesTheIconsInFlightAndTheResumeReleasesThem) {
  GoalsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Goals) return;
  int landed = 0;
  f.Goals->DropGoal({6, -3, 0}, "Wood", [&] { ++landed; });
  Engine::GameObject* icon = f.Flying();
  ASSERT_NE(icon, nullptr);
  f.World.Step(5);
  f.World.Bus().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{true});
  const Engine::Vec3 frozen = icon->Position();
  // Two seconds are longer than a whole flight, so an icon that merely slowed down would have
  // landed by now.
  f.World.Step(60);
  EXPECT_EQ(icon->Position(), frozen);
  EXPECT_EQ(landed, 0);
  EXPECT_TRUE(f.Goals->IsInProgress());
  f.World.Bus().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{false});
  // The flight had used 5 frames, 0.17 s, before the pause. 40 more frames give 1.33 s, enough for
  // the 1.03 s that remain.
  f.World.Step(40);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(f.Goals->IsInProgress());
}

// A level drawn without the icon's template has nothing to fly a goal with: it lands at once.
TEST(FXFlyingGoals, WithoutIconsAGoalLandsInsideTheCallAndNothingIsInProgress) {
  GoalsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Goals) return;
  Engine::SeededRandom random{3};
  // It shares the level's bus, so a sound fired by this second manager would also end up in
  // f.Sounds.
  FXFlyingGoalManager bare({nullptr, {}, nullptr, f.World.Bus(), *f.World.Game->tweens, random});
  int landed = 0;
  bare.DropGoal({1, 1, 0}, "Wood", [&] { ++landed; });
  // No frame is stepped between the call and this check, so the callback must have run before
  // DropGoal returned.
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(bare.IsInProgress());
  EXPECT_EQ(bare.SpawnGoal({1, 1, 0}, "Wood"), nullptr);
  bare.Dispose();
  EXPECT_TRUE(f.Sounds.empty()) << "no flight, no sound";
}

}  // namespace
