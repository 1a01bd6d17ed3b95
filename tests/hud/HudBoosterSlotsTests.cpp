// The booster row of the packaged briefing over the real booster manager: a slot per booster,
// locked below its level, picked and put back by taps, and a picked booster spent when a level starts.
#include <gtest/gtest.h>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "hud/UIBooster/UIBooster.h"
#include "kernel/WindowManager/IBoosterRowWindow.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/di/Container.h"
#include "hud/UIBooster/UIBoosterSlot.h"
#include "kernel/BoosterManager/IBooster.h"
#include "platform/ui/Button.h"
#include "rules/BoosterManager/BoosterManager.h"
#include "rules/BoosterManager/Signals/BoosterCountChangedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/hud/HudWorld.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/RestartWindow/RestartWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace {

using Game::Managers::BoosterManager::BoosterType;
using Game::UI::UIBoosterSlot;
using State = UIBoosterSlot::EState;
using Names = std::vector<std::string>;

// Drives the booster slots in a running level world and compares three views of one booster: the
// slot's state, the images that show, and the booster object's own selection and count. The
// fixture looks the row, slot and booster up anew on each call, so the tests can go on using it
// after the game changes state. Two tests use the briefing's row, one installs a restart row by
// hand in a child container, and the last uses the row in the game's own restart window. A test
// that calls EnterLevel checks gtest's fatal flag before it touches a window.
struct BriefingWorld : HudTest::HudWorld {
  Game::UI::UIBooster* Row() {
    return Level.Game->Windows().GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>().Boosters();
  }
  // The type must have a slot in the row, since both pointers are followed unchecked: Acceleration
  // and StartPack have one here, UpgradeBuildings gives null.
  UIBoosterSlot& Slot(BoosterType type) { return *Row()->GetSlot(type); }
  Game::Managers::BoosterManager::IBooster& Booster(BoosterType type) {
    return Level.App<Game::Managers::BoosterManager::BoosterManager>().GetBooster(type);
  }
  // Goes through the slot's own button, so a locked slot gets to refuse the tap and the click
  // sound is sent as well.
  void Tap(BoosterType type) { Slot(type).SelectButton()->Click(); }
  // The keys of the slot's images that show, in the template's order, and its count.
  std::string Shows(BoosterType type) {
    std::string shown;
    // The order of this list fixes the order of the words in the result. ActiveSelf asks for the
    // image's own switch, so the answer can still be read after the window around it has been
    // hidden.
    for (const char* key : {"IconOn", "IconOff", "Lock", "EmptyContent", "Arrow", "Count"})
      if (Slot(type).GetImage(key)->GetGameObject().ActiveSelf()) shown += std::string(key) + " ";
    // Each shown key brings a trailing space: IconOn and Count with the text 1 give "IconOn Count
    // [1]", and a slot without count text ends in "[]".
    return shown + "[" + HudTest::TextOf(Slot(type).CountText()) + "]";
  }
};

TEST(HudBoosterSlots, TheBriefingRowShowsEachBoosterLockedOrOwnedAndATapPicksAndPutsItBack) {
  BriefingWorld hud;
  hud.Level.EnterLevel(2);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_NE(hud.Row(), nullptr);
  ASSERT_EQ(hud.Row()->Slots().size(), 2u);
  // A booster type without a slot in this row gives null, not a locked slot.
  EXPECT_EQ(hud.Row()->GetSlot(BoosterType::UpgradeBuildings), nullptr);
  // Level 2 unlocks the faster workers, not yet the start pack (from level 4).
  EXPECT_EQ(hud.Shows(BoosterType::Acceleration), "IconOn Count [1]");
  EXPECT_EQ(hud.Shows(BoosterType::StartPack), "IconOff Lock []");

  int sounds = 0;
  // The listener takes no argument, so it counts UI sounds of whatever clip.
  auto listen = hud.Level.Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>([&] { ++sounds; });
  hud.Tap(BoosterType::StartPack);
  EXPECT_EQ(hud.Slot(BoosterType::StartPack).State(), State::Lock);
  EXPECT_FALSE(hud.Booster(BoosterType::StartPack).IsSelected());

  // The briefing's tutorial waits for this booster: its call comes once, after the pick, before the arrow.
  std::vector<std::string> seen;
  hud.Slot(BoosterType::Acceleration).SetCallback([&] {
    seen.push_back(std::string(hud.Booster(BoosterType::Acceleration).IsSelected() ? "selected" : "not selected") +
                   (hud.Slot(BoosterType::Acceleration).State() == State::Select ? ", arrow" : ", no arrow"));
    // The callback replaces itself while it is being called, so the slot has to allow that.
    // Without this line the later tap that puts the booster back could call it again.
    hud.Slot(BoosterType::Acceleration).SetCallback({});
  });
  hud.Tap(BoosterType::Acceleration);
  EXPECT_EQ(seen, Names{"selected, no arrow"});
  // The count is still 1 after the pick: picking only marks the booster, and it is spent at the
  // level start.
  EXPECT_EQ(hud.Shows(BoosterType::Acceleration), "IconOn Arrow Count [1]");
  EXPECT_TRUE(hud.Booster(BoosterType::Acceleration).IsSelected());

  // A second look at the slot (any count change) still shows the pick the level start will spend.
  hud.Level.Bus().Fire(Game::Managers::BoosterManager::Signals::BoosterCountChangedSignal{});
  EXPECT_EQ(hud.Slot(BoosterType::Acceleration).State(), State::Select);

  hud.Tap(BoosterType::Acceleration);
  EXPECT_EQ(hud.Shows(BoosterType::Acceleration), "IconOn Count [1]");
  EXPECT_FALSE(hud.Booster(BoosterType::Acceleration).IsSelected());
  // Three sounds: the tap on the locked slot, the pick and the put-back. The count signal in
  // between adds none.
  EXPECT_EQ(sounds, 3) << "every tap clicks";
}

TEST(HudBoosterSlots, APickedBoosterIsSpentWhenTheLevelStartsAndTheSlotShowsItUsedUp) {
  BriefingWorld hud;
  hud.Level.EnterLevel(2);
  if (testing::Test::HasFatalFailure()) return;
  // The pick is made before the level is left, so it has to outlive the briefing window and the
  // visit to the map.
  hud.Tap(BoosterType::Acceleration);
  ASSERT_TRUE(hud.Booster(BoosterType::Acceleration).IsSelected());
  // Back to the map, and the level starts again with the pick.
  hud.Level.Game->Windows().Hide(hud.Level.Game->Windows().GetWindow<Game::UI::Windows::BriefingWindow::BriefingWindow>());
  hud.Level.Game->Manager().ChangeState(Game::Managers::GameManager::GameState::Map);
  // The scenes must be ready before the next level load is asked for.
  ASSERT_TRUE(hud.Level.Game->RunUntil([&] { return hud.Level.Game->Scenes().IsReady(); }));
  // The profile is set before the signal goes out, so a listener that reads it finds level 2.
  hud.Level.Profile().SetCurrentLevel(2);
  hud.Level.Bus().Fire(Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal{2});
  using Game::Managers::GameManager::GameState;
  auto& game = *hud.Level.Game;
  game.Manager().ChangeState(GameState::LevelLoading);
  ASSERT_TRUE(game.RunUntil([&] { return game.Manager().GetCurrentState() == GameState::BoosterApplying; }));
  // The boosters go to work once the player has let the loading window go.
  game.Windows().Hide(game.Windows().GetWindow<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>());
  ASSERT_TRUE(game.RunUntil([&] { return game.Manager().GetCurrentState() == GameState::PreGameplay; }));
  // One was owned at the start, so spending the picked one leaves 0, and the pick is cleared with
  // it.
  EXPECT_EQ(hud.Booster(BoosterType::Acceleration).Settings().CountBooster, 0);
  EXPECT_FALSE(hud.Booster(BoosterType::Acceleration).IsSelected());
  // Used up differs from locked: the bright icon stays, and EmptyContent takes the place of the
  // count.
  EXPECT_EQ(hud.Shows(BoosterType::Acceleration), "IconOn EmptyContent []");
  hud.Tap(BoosterType::Acceleration);
  EXPECT_EQ(hud.Slot(BoosterType::Acceleration).State(), State::Empty) << "an empty slot only looks again";
}

// A stand-in for the restart window: its "Content/BoostersSlots" object.
struct RestartWindow final : Game::UI::Windows::IRestartBoosterRow {
  Engine::GameObject* Slots = nullptr;
  Engine::GameObject* GetBoostersSlots() const override { return Slots; }
};

TEST(HudBoosterSlots, TheRestartRowIsTheSameRowOnItsOwnWindowAndAWindowWithoutItsPlaceGetsNone) {
  BriefingWorld hud;
  hud.Level.EnterLevel(2);
  if (testing::Test::HasFatalFailure()) return;
  auto& game = *hud.Level.Game;
  auto& world = game.engine->GetWorld();
  Engine::GameObject& window = world.Create("RestartWindow");
  Engine::GameObject& content = world.Create("Content", &window);
  RestartWindow restart;
  // Two passes: first a window with a place for the row, then one that returns null for it.
  for (Engine::GameObject* slots : {&world.Create("BoostersSlots", &content), static_cast<Engine::GameObject*>(nullptr)}) {
    restart.Slots = slots;
    // Each pass gets its own child container, so the window binding of the first does not meet
    // that of the second. It dies at the end of the pass, before the window object it points to.
    auto scope = game.contexts->ApplicationContainer()->CreateChild();
    scope->Bind<Game::UI::Windows::IRestartBoosterRow>().FromInstance(restart);
    Context::InstallContext context{*game.engine, *game.contexts, *scope, {}, nullptr, false, 0};
    Game::UI::UIBoosterFailInstaller installer({game.engine->GetAssets().LoadPrefab("prefabs/ui/BoosterSlot.json")},
                                               context);
    scope->Install(installer);
    scope->Initialize();
    if (!slots) {
      // The count runs over the whole log, so the message must come once for both passes together.
      EXPECT_EQ(game.Log->Count("the window of the Game::UI::UIBoosterFail has no \"Content/BoostersSlots\": it shows no boosters"), 1);
      continue;
    }
    // The row component sits on the slots object itself, not on a child.
    auto* row = slots->Get<Game::UI::UIBoosterFail>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Slots().size(), 2u);
    // None is the state of a booster that is owned and not picked.
    EXPECT_EQ(row->GetSlot(BoosterType::Acceleration)->State(), State::None);
    EXPECT_EQ(row->GetSlot(BoosterType::StartPack)->State(), State::Lock);
  }
}

TEST(HudBoosterSlots, TheRestartWindowOfTheGameCarriesTheRowAndATapThereChoosesTheBoosterForTheReplay) {
  BriefingWorld hud;
  if (!hud.Play(2)) return;
  auto& windows = hud.Level.Game->Windows();
  auto& restart = windows.GetWindow<Game::UI::Windows::RestartWindow::RestartWindow>();
  Engine::GameObject* slots = restart.GetGameObject().Find("Panel/Content/BoostersSlots");
  ASSERT_NE(slots, nullptr);
  auto* row = slots->Get<Game::UI::UIBoosterFail>();
  ASSERT_NE(row, nullptr) << "the restart window's row";
  ASSERT_EQ(row->Slots().size(), 2u);
  windows.Show<Game::UI::Windows::RestartWindow::RestartWindow>({-1});
  // The steps give the window time to come up, because ActiveInHierarchy below also depends on the
  // parents being active.
  hud.Step(10);
  auto* faster = row->GetSlot(BoosterType::Acceleration);
  ASSERT_NE(faster, nullptr);
  EXPECT_TRUE(faster->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(faster->State(), State::None);
  EXPECT_EQ(row->GetSlot(BoosterType::StartPack)->State(), State::Lock);
  faster->SelectButton()->Click();
  // The pick lands in the application's booster manager, the same one the briefing's row works
  // with.
  EXPECT_TRUE(hud.Booster(BoosterType::Acceleration).IsSelected());
  EXPECT_EQ(faster->State(), State::Select);
}

}  // namespace
