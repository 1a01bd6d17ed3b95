/*
 * Follows resource icons flying to their counters and the amount labels rising beside them, in a
 * real level stepped frame by frame. Each test hands stacks and a place to the drop manager, the
 * label manager or both, steps a counted number of frames, and reads which icons and labels are
 * out, where they are and what they say. The timing depends on frames of 1/30 s, so the frame
 * counts belong to the expected results. Pause is sent over the level's bus, and the end of the
 * level is played by disposing of both managers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "effects/FXFloatingResourcesManager/FXFloatingResourcesManager.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Text.h"
#include "tests/rules/LevelWorld.h"

namespace {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceEffectType;
using Game::Entities::Enums::EResourceType;
using Game::FX::FXDropResourcesManager;
using Game::FX::FXFloatingResourcesManager;

ResourceStack Stack(EResourceType type, int count) {
  // The effect type is the one with the same number as the resource type, so this holds only while
  // the two enumerations are numbered alike.
  return {count, type, static_cast<EResourceEffectType>(static_cast<int>(type))};
}

bool Near(Engine::Vec3 a, Engine::Vec3 b) {
  // Each axis is compared by itself with a margin of 0.001, as the places are reached by float
  // arithmetic.
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f;
}

// Level 2 in play: food, wood and gold are shown on it, hard gems are not. Frames of 1/30 s.
struct FlightsWorld {
  RulesTest::LevelWorld World;
  // These pointers borrow from the level and stay null if it could not be entered.
  FXDropResourcesManager* Drops = nullptr;
  FXFloatingResourcesManager* Labels = nullptr;
  Engine::GameObject* Canvas = nullptr;

  FlightsWorld() {
    // A constructor cannot report failure by a return value, so it leaves the pointers null. The
    // tests check both for a fatal failure and for a null Drops, which also covers a failure that
    // was not fatal.
    if (testing::Test::HasFailure()) return;
    World.EnterGameplay(2);
    if (testing::Test::HasFatalFailure()) return;
    auto& level = World.Level();
    Drops = &level.Resolve<FXDropResourcesManager>();
    Labels = &level.Resolve<FXFloatingResourcesManager>();
    Canvas = &level.Resolve<Game::UI::UIGameCanvas>().GetGameObject();
    // The interface and the concrete class must resolve to one object; otherwise the test would
    // watch a different manager from the one the game's code reaches through the interface.
    EXPECT_EQ(static_cast<Game::FX::IFXDropResourcesManager*>(Drops),
              &level.Resolve<Game::FX::IFXDropResourcesManager>());
    EXPECT_EQ(static_cast<Game::FX::IFXFloatingResourcesManager*>(Labels),
              &level.Resolve<Game::FX::IFXFloatingResourcesManager>());
  }
  Engine::Vec3 Counter(EResourceType type) {
    return World.InLevel<Game::UI::IUIResourceDisplay>().GetResourceIconPosition(type);
  }
  // Steps frames for about `seconds` of frame time.
  void StepSeconds(float seconds) { World.Step(static_cast<int>(std::lround(seconds * 30))); }
};

TEST(ResourceFlights, AYieldFliesIconsToItsCountersAndRaisesItsLabelsFromTheLastStack) {
  FlightsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  // The hidden type stands between two visible ones, so an icon or a wait spent on it would upset
  // the count below.
  const std::vector<ResourceStack> yield = {Stack(EResourceType::Food, 3), Stack(EResourceType::HardGem, 4),
                                            Stack(EResourceType::Gold, 5)};
  const Engine::Vec3 bush{2, 1, 0};
  f.Drops->DropResources(yield, bush, false);
  f.Labels->DropResources(yield, bush, false);

  // The gold label (the last visible stack) shows at once; the food label 0.2 s later.
  ASSERT_EQ(f.Labels->GetShown().size(), 1u);
  EXPECT_EQ(f.Labels->GetShown()[0]->GetText()->GetText(), "+5");
  EXPECT_EQ(f.Labels->GetShown()[0]->GetGameObject().Parent(), f.Canvas->Find("FXFloatingResources"));
  EXPECT_EQ(f.Drops->GetFlying().size(), 1u) << "the first food icon leaves at once";

  // 7 food icons 0.05 s apart (each wait ends in the second frame of 1/30 s), then one gold icon;
  // the hidden hard gems neither fly nor wait. The first icon lands after 0.5 s.
  f.World.Step(14);
  // Fourteen frames are about 0.47 s, just under the 0.5 s flight. Food leaves at frames 0, 2, 4
  // and so on to 12, and gold at 14, so all 8 are in the air. The list is a copy and is used again
  // after the icons have landed.
  const auto flying = f.Drops->GetFlying();
  EXPECT_EQ(flying.size(), 8u);
  for (auto* icon : flying) {
    EXPECT_EQ(icon->GetGameObject().Parent(), f.Canvas->Find("FXDroppableResources"));
    EXPECT_EQ(icon->GetGameObject().LocalScale(), (Engine::Vec3{1.5f, 1.5f, 1.5f}));
  }
  ASSERT_EQ(f.Labels->GetShown().size(), 2u);
  // Collected in a set, because the order of the labels is not part of what is promised here.
  std::set<std::string> texts;
  for (auto* label : f.Labels->GetShown()) texts.insert(label->GetText()->GetText());
  EXPECT_EQ(texts, (std::set<std::string>{"+3", "+5"}));

  f.StepSeconds(2);
  EXPECT_TRUE(f.Drops->GetFlying().empty());
  EXPECT_TRUE(f.Labels->GetShown().empty());
  EXPECT_EQ(f.Drops->Pool().NumActive(), 0) << "every icon went back to its pool";
  int food = 0, gold = 0;
  // Icons back in the pool are switched off but keep their last position, so each can still be
  // matched with the counter it reached.
  for (auto* icon : flying) {
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
    const Engine::Vec3 landed = icon->GetGameObject().Position();
    if (Near(landed, f.Counter(EResourceType::Food))) ++food;
    if (Near(landed, f.Counter(EResourceType::Gold))) ++gold;
  }
  EXPECT_EQ(food, 7);
  EXPECT_EQ(gold, 1);
}

TEST(ResourceFlights, LabelsRiseByTheirStacksPlaceAndAStackOfAHiddenTypeShowsNothing) {
  FlightsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  const Engine::Vec3 at{0, 1, 0};
  f.Labels->DropResources({Stack(EResourceType::Food, 3), Stack(EResourceType::Gold, 5)}, at, false);
  f.Labels->DropResources({Stack(EResourceType::HardGem, 2)}, at, true);
  ASSERT_EQ(f.Labels->GetShown().size(), 1u);
  // Only the last stack's label is out at this moment, so this one is gold. The pointer is kept to
  // read its final height after it has gone.
  Game::FX::FXFloatingResource* gold = f.Labels->GetShown()[0];
  f.StepSeconds(0.3f);
  Game::FX::FXFloatingResource* food = nullptr;
  // By 0.3 s the food label, due after 0.2 s, has joined; it is the one that is not gold.
  for (auto* label : f.Labels->GetShown())
    if (label != gold) food = label;
  ASSERT_NE(food, nullptr);
  f.StepSeconds(1.5f);
  EXPECT_TRUE(f.Labels->GetShown().empty());
  EXPECT_NEAR(gold->GetGameObject().Position().y, at.y + 3, 1e-3f) << "the second stack rises 1 + 2";
  EXPECT_NEAR(food->GetGameObject().Position().y, at.y + 2, 1e-3f);

  // A cost's labels show the amount taken.
  f.Labels->DropResources({Stack(EResourceType::Wood, 2)}, at, true);
  // A single stack is also the last one, so its label is out without a frame being stepped.
  ASSERT_EQ(f.Labels->GetShown().size(), 1u);
  EXPECT_EQ(f.Labels->GetShown()[0]->GetText()->GetText(), "-2");
}

TEST(ResourceFlights, TheGamePauseFreezesTheIconsInFlightAndTheEndOfTheLevelTakesEverythingBack) {
  FlightsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Drops) return;
  f.Drops->DropResources({Stack(EResourceType::Wood, 1)}, {3, -1, 0}, false);
  f.StepSeconds(0.1f);
  // Three frames have passed: one icon left at once and the next in the second frame.
  ASSERT_GE(f.Drops->GetFlying().size(), 2u);
  auto* first = f.Drops->GetFlying()[0];
  f.World.Level().Resolve<DI::SignalBus>().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{true});
  // Read with no frame between the signal and this line, so any later movement happened during the
  // pause.
  const Engine::Vec3 frozen = first->GetGameObject().Position();
  f.StepSeconds(1);
  EXPECT_EQ(first->GetGameObject().Position(), frozen);
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  f.World.Level().Resolve<DI::SignalBus>().Fire(Game::Managers::GameManager::Signals::GamePauseChangedSignal{false});

  // Two drops and a label still running when the level goes: every routine stops, every icon and
  // label goes back to its pool, and nothing is spawned later.
  f.Drops->DropResources({Stack(EResourceType::Food, 1)}, {0, 0, 0}, false);
  f.Drops->DropResources({Stack(EResourceType::Food, 1)}, {1, 0, 0}, true);
  f.Labels->DropResources({Stack(EResourceType::Food, 1), Stack(EResourceType::Wood, 1)}, {0, 0, 0}, false);
  // Called by hand with drops still under way; the level itself lives on, so the frames stepped
  // afterwards could still run a routine that was not stopped.
  f.Drops->Dispose();
  f.Labels->Dispose();
  EXPECT_EQ(f.Drops->Pool().NumActive(), 0);
  EXPECT_TRUE(f.Labels->GetShown().empty());
  // One second is far longer than the waits of 0.05 s and 0.2 s, so a routine left running would
  // have shown itself.
  f.StepSeconds(1);
  EXPECT_EQ(f.Drops->Pool().NumActive(), 0);
  EXPECT_TRUE(f.Drops->GetFlying().empty());
  EXPECT_TRUE(f.Labels->GetShown().empty());
  f.Drops->DropResources({Stack(EResourceType::Food, 1)}, {0, 0, 0}, false);
  // The first icon normally leaves within the call, so an empty list here means that a disposed
  // manager starts nothing.
  EXPECT_TRUE(f.Drops->GetFlying().empty());
}

}  // namespace
