// The rewards of an opened chest and the coins won in a level, over the windows: the application's
// chest and coin services over the booted game, its routine host, tweens and window manager.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "effects/FXChestItemManager/FXChestItemManager.h"
#include "effects/FXCoinManager/FXCoinManager.h"
#include "effects/ProjectEffectsInstaller/ProjectEffectsInstaller.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Canvases/UIGlobalCanvas.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/WindowManager/IWinWindow.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneDataError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/rules/LevelWorld.h"
#include "windows/WinWindow/WinWindow.h"

namespace {

using Game::FX::FXChestItem;
using Game::FX::FXChestItemManager;
using Game::FX::FXCoinManager;
using Game::Managers::ChestManager::ChestSetItem;
using Game::Managers::ChestManager::ChestSetItemType;

// The comparison is strict and per axis, so the points must differ by less than `within` on x, y
// and z separately. A NaN coordinate makes it false.
bool Near(Engine::Vec3 a, Engine::Vec3 b, float within = 1e-2f) {
  return std::fabs(a.x - b.x) < within && std::fabs(a.y - b.y) < within && std::fabs(a.z - b.z) < within;
}

// Builds a reward that varies in type and count; the third field stays 1 in these tests.
ChestSetItem Item(ChestSetItemType type, int count) { return {type, count, 1}; }

// The booted game at the menu, frames of 1/30 s.
struct RewardsWorld {
  RulesTest::LevelWorld World;
  // Both pointers refer to services owned by the container of `World`. They stay null when the
  // boot has failed, which is why each test checks its pointer before going on.
  FXChestItemManager* Chests = nullptr;
  FXCoinManager* Coins = nullptr;
  const Engine::Vec3 Chest{640, 360, 0};
  // The slots lie 200 apart on x, far beyond the tolerance of `Near`, so a position identifies one
  // slot without doubt.
  const std::vector<Engine::Vec3> Slots = {{440, 200, 0}, {640, 200, 0}, {840, 200, 0}};

  RewardsWorld() {
    // A constructor cannot use the ASSERT macros, because they return a value from it. A failed
    // boot is detected here instead, and leaving early keeps the lookups below from running on a
    // half-built game.
    if (testing::Test::HasFailure()) return;
    Chests = &World.App<FXChestItemManager>();
    Coins = &World.App<FXCoinManager>();
    // The interface and the concrete class must resolve to one object. With two, the game would
    // spawn into one pool while the tests looked at the other.
    EXPECT_EQ(static_cast<Game::FX::IFXChestItemManager*>(Chests), &World.App<Game::FX::IFXChestItemManager>());
    EXPECT_EQ(static_cast<Game::FX::IFXCoinManager*>(Coins), &World.App<Game::FX::IFXCoinManager>());
  }
  // The result of `Find` is dereferenced unchecked, so the name must exist under the global canvas
  // at the time of the call.
  Engine::GameObject& Node(const char* name) {
    return *World.App<Game::UI::UIGlobalCanvas>().GetGameObject().Find(name);
  }
  // The shown item standing at `p`, or none.
  FXChestItem* ShownAt(Engine::Vec3 p) {
    for (FXChestItem* item : Chests->GetShown())
      if (Near(item->GetGameObject().Position(), p)) return item;
    return nullptr;
  }
  // The routine runs up to its first wait inside this call: the coin test below sees its first
  // coin started right after it, before any frame has passed.
  void Run(Engine::Routine routine) {
    World.App<Game::Managers::AsyncManager::AsyncManager>().StartRoutine(std::move(routine));
  }
};

// Both functions are static and need no booted game, so this test builds no `RewardsWorld`.
TEST(FXChestItems, TheIconOfEachRewardAndItsCountText) {
  // The last entry casts 9, a value outside the named types used here, to pin the fallback: an
  // unknown type gets the same icon as a coin.
  const std::vector<std::pair<ChestSetItemType, std::string>> icons = {
      {ChestSetItemType::Hammer, "MultifunctionalHammerMarket"},
      {ChestSetItemType::SpeedBooster, "AccelerationMarket"},
      {ChestSetItemType::ResourceBooster, "StartPackMarket"},
      {ChestSetItemType::LifeRestore, "LifeRestoreMarket"},
      {ChestSetItemType::Coin, "GemMarket"},
      {static_cast<ChestSetItemType>(9), "GemMarket"}};
  for (const auto& [type, icon] : icons) EXPECT_EQ(FXChestItem::IconName(type), icon) << static_cast<int>(type);
  // The text begins at two: counts 0 and 1 give an empty string, 2 gives "+2".
  const std::vector<std::pair<int, std::string>> counts = {{0, ""}, {1, ""}, {2, "+2"}, {3, "+3"}, {150, "+150"}};
  for (const auto& [count, text] : counts) EXPECT_EQ(FXChestItem::CountText(count), text) << count;
}

TEST(FXChestItems, ASingleRewardPopsOutAfterHalfASecondToTheThirdSlotAndTheChestEndsASecondLater) {
  RewardsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Chests) return;
  std::vector<Game::Managers::AudioManager::EUIAudioClip> sounds;
  // Records each clip asked for from here on, so the later comparison with a one-element list also
  // shows that no second UI sound was requested by then.
  auto heard = f.World.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>(
      [&](const Game::Managers::AudioManager::Signals::UIAudioPlaySignal& s) { sounds.push_back(s.AudioClip); });
  int done = 0;
  f.Chests->SpawnItem(f.Chest, {Item(ChestSetItemType::Hammer, 3)}, f.Slots, [&] { ++done; });
  // 14 frames of 1/30 s fall just short of the half-second delay and the next two pass it, so the
  // pair of checks brackets the moment the item appears.
  f.World.Step(14);  // 0.47 s
  EXPECT_TRUE(f.Chests->GetShown().empty());
  f.World.Step(2);  // 0.53 s
  ASSERT_EQ(f.Chests->GetShown().size(), 1u);
  FXChestItem& item = *f.Chests->GetShown()[0];
  Engine::GameObject& object = item.GetGameObject();
  EXPECT_EQ(object.Parent(), &f.Node("FXChest"));
  EXPECT_EQ(sounds, std::vector{Game::Managers::AudioManager::EUIAudioClip::ChestAwardFlying});
  ASSERT_NE(item.GetCount(), nullptr);
  EXPECT_EQ(item.GetCount()->GetText(), "+3");
  ASSERT_NE(item.GetImage(), nullptr);
  ASSERT_NE(item.GetImage()->GetSprite(), nullptr);
  EXPECT_EQ(item.GetImage()->GetSprite()->Name(), "MultifunctionalHammerMarket");
  EXPECT_LT(object.LocalScale().x, 0.5f) << "it grows out of the chest";
  // 32 frames in all. The item left at about 0.5 s and travels for half a second, so it is due at
  // about 1.0 s.
  f.World.Step(16);  // 1.07 s: arrived and grown
  EXPECT_TRUE(Near(object.Position(), f.Slots[2]));
  EXPECT_NEAR(object.LocalScale().x, 1, 1e-4f);
  EXPECT_EQ(done, 0);
  // It wobbles on its slot while the chest waits out its last half second.
  float turned = 0;
  // The largest angle over 12 frames is kept because a wobble passes through zero, where a single
  // sample could miss it. The frames bring the clock to 44/30 = 1.47 s, still short of the end at
  // 1.5 s.
  for (int i = 0; i < 12; ++i) {
    f.World.Step();
    turned = std::max(turned, std::fabs(object.LocalRotation().ZDegrees()));
  }
  EXPECT_GT(turned, 1.0f);
  EXPECT_LE(turned, 10.5f);
  EXPECT_EQ(done, 0);
  f.World.Step(3);  // 1.57 s
  EXPECT_EQ(done, 1);
  // The end of the chest does not remove the reward: it stays on its slot until `Reset`.
  EXPECT_TRUE(Near(object.Position(), f.Slots[2]));
}

TEST(FXChestItems, FourRewardsFillTheSlotsInTurnAndResetTakesEveryShownOneAwayWithItsWobble) {
  RewardsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Chests) return;
  int done = 0;
  f.Chests->SpawnItem(f.Chest,
                      {Item(ChestSetItemType::Coin, 50), Item(ChestSetItemType::SpeedBooster, 1),
                       Item(ChestSetItemType::LifeRestore, 1), Item(ChestSetItemType::ResourceBooster, 2)},
                      f.Slots, [&] { ++done; });
  // Out at about 0.5, 1.0, 1.6 and 2.1 s, each half a second on its way.
  f.World.Step(85);
  ASSERT_EQ(f.Chests->GetShown().size(), 4u);
  // These two slots hold one item each, so `ShownAt` is unambiguous. Both rewards have a count of
  // 1 and therefore an empty text.
  const std::vector<std::pair<Engine::Vec3, std::string>> expected = {
      {f.Slots[1], "AccelerationMarket"}, {f.Slots[2], "LifeRestoreMarket"}};
  for (const auto& [slot, icon] : expected) {
    FXChestItem* item = f.ShownAt(slot);
    ASSERT_NE(item, nullptr) << icon;
    EXPECT_EQ(item->GetImage()->GetSprite()->Name(), icon);
    EXPECT_EQ(item->GetCount()->GetText(), "");
  }
  // Four rewards over three slots wrap round: the item at index 3 shares slot 0 with the one at
  // index 0.
  int onFirst = 0;
  for (FXChestItem* item : f.Chests->GetShown())
    if (Near(item->GetGameObject().Position(), f.Slots[0])) ++onFirst;
  EXPECT_EQ(onFirst, 2) << "the fourth lands on the first slot";
  EXPECT_EQ(done, 0);
  f.World.Step(15);
  EXPECT_EQ(done, 1);

  // The objects are collected before `Reset`, which empties the shown list. They can still be read
  // afterwards because they go back to the pool inactive.
  std::vector<Engine::GameObject*> objects;
  for (FXChestItem* item : f.Chests->GetShown()) objects.push_back(&item->GetGameObject());
  f.Chests->Reset();
  EXPECT_TRUE(f.Chests->GetShown().empty());
  EXPECT_EQ(f.Chests->Pool().NumActive(), 0);
  for (Engine::GameObject* object : objects) {
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(f.World.Game->tweens->IsTweening(*object)) << "no endless wobble is left";
  }
  // A second more shows that no leftover step of the chest brings an item back.
  f.World.Step(30);
  EXPECT_EQ(f.Chests->Pool().NumActive(), 0);
}

TEST(FXChestItems, ResetDuringAChestLeavesTheItemsStillToComeUntilTheNextReset) {
  RewardsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Chests) return;
  f.Chests->SpawnItem(f.Chest, {Item(ChestSetItemType::Hammer, 1), Item(ChestSetItemType::Coin, 5)}, f.Slots, [] {});
  // 20 frames are 0.67 s: the first item left at about 0.5 s and would land at about 1.0 s, so the
  // reset catches it in mid-flight.
  f.World.Step(20);  // the first is on its way
  ASSERT_EQ(f.Chests->GetShown().size(), 1u);
  Engine::GameObject& first = f.Chests->GetShown()[0]->GetGameObject();
  f.Chests->Reset();
  EXPECT_FALSE(first.ActiveSelf());
  // The wobble follows the flight. Ending the flight must not count as an arrival, or an endless
  // tween would start on an object already in the pool.
  EXPECT_FALSE(f.World.Game->tweens->IsTweening(first)) << "its flight ended with it and no wobble began";
  // `Reset` clears what is shown but does not stop the running chest. By 50 frames, 1.67 s, the
  // second item has come out and reached its own slot, index 1.
  f.World.Step(30);
  ASSERT_EQ(f.Chests->GetShown().size(), 1u) << "the second came after the reset";
  EXPECT_TRUE(Near(f.Chests->GetShown()[0]->GetGameObject().Position(), f.Slots[1]));
  f.Chests->Reset();
  EXPECT_EQ(f.Chests->Pool().NumActive(), 0);
}

TEST(FXChestItems, AWindowWithFewerThanThreeSlotsIsRefusedWithAnErrorAndNotLeftWaiting) {
  RewardsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Chests) return;
  int done = 0;
  // The callback must run even on refusal, and inside the call, because a window waiting for the
  // chest to end would otherwise wait for good.
  f.Chests->SpawnItem(f.Chest, {Item(ChestSetItemType::Hammer, 1)}, {f.Slots[0], f.Slots[1]}, [&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(f.World.Game->Log->Contains(Engine::LogLevel::Error,
                                          "FXChestItemManager: a chest needs 3 reward slots, not 2"));
  // Two seconds outlast a whole single-reward chest of about 1.5 s, so a late item or a second
  // callback would show up here.
  f.World.Step(60);
  EXPECT_TRUE(f.Chests->GetShown().empty());
  EXPECT_EQ(done, 1);
}

TEST(FXCoins, ShownCoinsLeaveATenthOfASecondApartFlyLongerEachAndParkOnTheScreen) {
  RewardsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Coins) return;
  const Engine::ScreenSize screen = f.World.Game->engine->Screen();
  const Engine::Vec3 point = f.Coins->GetPoint();
  const float width = static_cast<float>(screen.Width), height = static_cast<float>(screen.Height);
  // The parking point scales with the screen: on one of 1000 by 500 it would be (200, 350).
  EXPECT_EQ(point, (Engine::Vec3{0.2f * width, 0.7f * height, 0}));
  int started = 0;
  std::vector<int64_t> ended;
  // The first callback runs as a coin lands and the second as one leaves. Landings are stored as
  // frame numbers so that the gaps between them can be measured.
  f.Run(f.Coins->Show({0, 0, 0}, 5, [&] { ended.push_back(f.World.Game->Frame()); }, [&] { ++started; }));
  EXPECT_EQ(started, 1);
  const int64_t start = f.World.Game->Frame();
  // 0.12 s apart: at 1/30 s a frame, three or four frames.
  std::vector<int64_t> leaving = {start};
  // The fifth coin leaves after 4 x 0.12 = 0.48 s, about frame 15, so 20 frames see them all go.
  for (int i = 0; i < 20; ++i) {
    f.World.Step();
    if (started > static_cast<int>(leaving.size())) leaving.push_back(f.World.Game->Frame());
  }
  ASSERT_EQ(leaving.size(), 5u);
  for (size_t i = 1; i < leaving.size(); ++i) {
    EXPECT_GE(leaving[i] - leaving[i - 1], 3) << i;
    EXPECT_LE(leaving[i] - leaving[i - 1], 4) << i;
  }
  // A coin counts as parked from its start: at 0.67 s even the shortest flight of 0.8 s is not
  // over, yet all five are listed.
  EXPECT_EQ(f.Coins->GetParked().size(), 5u);
  EXPECT_EQ(f.Coins->GetParked()[0]->GetGameObject().Parent(), &f.Node("FXWinItems"));
  // 60 frames, 2 s, cover the last landing at 0.48 + 1.2 = 1.68 s.
  f.World.Step(40);
  ASSERT_EQ(ended.size(), 5u);
  // Flights of 0.8, 0.9, 1.0, 1.1 and 1.2 s: each lands about 0.22 s after the one before.
  for (size_t i = 1; i < ended.size(); ++i) EXPECT_NEAR(static_cast<double>(ended[i] - ended[i - 1]), 6.6, 1.5) << i;
  EXPECT_NEAR(static_cast<double>(ended[0] - start), 24, 1.5);
  for (auto* coin : f.Coins->GetParked()) {
    EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
    // Coins may park up to 10 units off the point on each axis; the extra 0.01 allows for
    // rounding.
    EXPECT_TRUE(Near(coin->GetGameObject().Position(), point, 10.01f)) << "parked by the point";
    EXPECT_NEAR(coin->GetGameObject().LocalScale().x, 3, 1e-3f);
  }
  EXPECT_EQ(f.Coins->SequenceCount(), 0u);
}

TEST(FXCoins, ContinueWaitsForTheVictoryWindowThenFinishesEveryParkedCoin) {
  RewardsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Coins) return;
  // Twenty coins: the first finish while the later ones are still being started.
  f.Run(f.Coins->Show({0, 0, 0}, 20, [] {}, [] {}));
  // With the timing of the test above, the last coin leaves at 19 x 0.12 = 2.28 s and flies 2.7 s,
  // landing near 4.98 s. 160 frames are 5.33 s.
  f.World.Step(160);
  ASSERT_EQ(f.Coins->GetParked().size(), 20u);
  int finished = 0;
  f.Run(f.Coins->Continue([&] { ++finished; }));
  // The routine has a full second in which it could wrongly go ahead without the window.
  f.World.Step(30);
  EXPECT_EQ(finished, 0) << "no victory window yet";
  EXPECT_EQ(f.Coins->SequenceCount(), 0u);

  auto& window = f.World.Game->Windows().GetWindow<Game::UI::Windows::WinWindow::WinWindow>();
  f.World.Game->Windows().Show<Game::UI::Windows::WinWindow::WinWindow>(
      {std::any(Game::UI::Windows::WinWindowParams{})});
  ASSERT_TRUE(f.World.Game->RunUntil([&] { return window.IsShowing(); }, 120));
  // 0.1 s, then one coin every 0.05 s, each swelling for 0.8 s before it goes.
  for (int i = 0; i < 90 && finished < 20; ++i) f.World.Step();
  EXPECT_EQ(finished, 20);
  EXPECT_TRUE(f.Coins->GetParked().empty());
  EXPECT_EQ(f.Coins->Pool().NumActive(), 0);
  EXPECT_EQ(f.Coins->SequenceCount(), 0u);
}

// The application's effects need every template and their three nodes of the global canvas; what is
// missing stops the install, named.
TEST(ProjectEffectsInstaller, AMissingTemplateOrCanvasNodeFailsTheInstallNamingIt) {
  RewardsWorld f;
  if (testing::Test::HasFatalFailure() || !f.Chests) return;
  auto& game = *f.World.Game;
  using Settings = Game::Effects::ProjectEffectsInstaller::Settings;
  Engine::Assets& assets = game.engine->GetAssets();
  // Loaded once as the complete set; each template case below copies it with one entry left empty.
  const Settings whole{assets.LoadPrefab("prefabs/fx/DroppableItem.json"), assets.LoadPrefab("prefabs/fx/Coin.json"),
                       assets.LoadPrefab("prefabs/fx/WinStar.json"), assets.LoadPrefab("prefabs/fx/ChestItem.json")};
  struct Case {
    const char* Name;
    Settings Given;
    const char* Renamed;  // a node of the global canvas that goes by another name meanwhile
    // An empty text means that the install must succeed.
    std::string Error;
  };
  const std::vector<Case> cases = {
      {"whole", whole, nullptr, ""},
      {"no droppable item", {{}, whole.Coin, whole.Star, whole.FXChestPrefab}, nullptr,
       "ProjectEffectsInstaller: FXDroppablePrefab is not set"},
      {"no coin", {whole.FXDroppablePrefab, {}, whole.Star, whole.FXChestPrefab}, nullptr,
       "ProjectEffectsInstaller: Coin is not set"},
      {"no star", {whole.FXDroppablePrefab, whole.Coin, {}, whole.FXChestPrefab}, nullptr,
       "ProjectEffectsInstaller: Star is not set"},
      {"no chest item", {whole.FXDroppablePrefab, whole.Coin, whole.Star, {}}, nullptr,
       "ProjectEffectsInstaller: FXChestPrefab is not set"},
      {"no chest node", whole, "FXChest", "ProjectEffectsInstaller: the global canvas has no node \"FXChest\""},
      {"no coin node", whole, "FXWinItems", "ProjectEffectsInstaller: the global canvas has no node \"FXWinItems\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The node is looked up while it still has its name, and the pointer is kept because a search
    // by that name would fail after the renaming.
    Engine::GameObject* renamed = c.Renamed ? &f.Node(c.Renamed) : nullptr;
    if (renamed) renamed->SetName("Elsewhere");
    // A fresh child container for each case keeps its bindings out of the application's container
    // and out of the next case.
    auto scope = game.contexts->ApplicationContainer()->CreateChild();
    Context::InstallContext context{*game.engine, *game.contexts, *scope, {}, nullptr, true, 0};
    Game::Effects::ProjectEffectsInstaller installer(c.Given, context, *game.tweens);
    std::string error;
    try {
      scope->Install(installer);
    } catch (const Engine::SceneDataError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.Error);
    // The name is given back before the next case, which would otherwise run with this node
    // missing as well.
    if (renamed) renamed->SetName(c.Renamed);
  }
}

}  // namespace
