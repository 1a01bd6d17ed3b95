/*
 * Drives the menu's star chest and level chest from outside and reads back what the player would
 * see and hear. Each test boots a menu of its own through MenuSafeKit, then changes stars,
 * completed levels or saved flags and compares node states, texts, sounds and opened windows. A
 * change of stars is checked without a further call, while completed levels are followed by
 * BackToMenu, whose signal makes the chests redraw. Ready() is asserted first, because the kit's
 * menu pointer stays null after a failed boot and the later calls would go through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/Localization/LocalizationSystem.h"
#include "map/LevelChest/UILevelChest.h"
#include "map/StarChest/UIStarChest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rules/StarManager/StarManager.h"
#include "tests/map/MenuSafeKit.h"
#include "windows/ChestLevelWindow/ChestLevelWindow.h"
#include "windows/ChestStarWindow/ChestStarWindow.h"
#include "windows/GenericPopupWindow/GenericPopupWindow.h"

namespace {

using Game::Managers::AudioManager::EUIAudioClip;
using Game::UI::LevelChest::UILevelChest;
using Game::UI::StarChest::UIStarChest;
using MapTest::MenuSafeKit;

// Expected texts are looked up in the game's own localization, so the checks do not depend on a
// language. The views in args may point into temporaries such as std::to_string(10), which live
// only until the caller's full expression ends; that is why a string is returned and not a view.
std::string Localized(MenuSafeKit& kit, const std::string& key, std::initializer_list<std::string_view> args = {}) {
  auto& texts = kit.World.Resolve<Game::Localization::LocalizationSystem>();
  return args.size() ? texts._(key, args) : texts._(key);
}

// Which of the chest's two faces shows.
void ExpectOpen(MenuSafeKit& kit, const std::string& chest, bool open) {
  // The two lists are checked as exact opposites, so a chest with both faces showing, or neither,
  // fails whichever value is passed.
  for (const char* part : {"OpenButton", "Open", "Raycast", "Light"})
    EXPECT_EQ(kit.Node(chest + "/" + part).ActiveSelf(), open) << chest << "/" << part;
  for (const char* part : {"PopupButton", "Close"})
    EXPECT_EQ(kit.Node(chest + "/" + part).ActiveSelf(), !open) << chest << "/" << part;
}

float Fill(MenuSafeKit& kit) { return kit.Node("Safe/StarChest/Fill").Get<UI::Image>()->FillAmount(); }

// Null when nothing has been opened. A dynamic_cast of null gives null again, so callers need only
// one check for both no window and the wrong window.
Game::UI::Windows::IWindow* LastOpened(MenuSafeKit& kit) {
  auto& opened = kit.World.Windows().OpenedWindows;
  return opened.empty() ? nullptr : opened.back();
}

TEST(UIStarChestTests, TheFirstStarsFlyInBeforeTheCounterMovesOnAndTheChestShakes) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  auto& stars = kit.Get<Game::Managers::StarManager::StarManager>();
  ASSERT_EQ(stars.GetMaxCount(), 10);
  // No stars and no first star: no chest.
  EXPECT_FALSE(kit.Node("Safe/StarChest").ActiveSelf());

  // The first-star flag is not set in this fresh profile, so the fifth star is held back: the
  // counter reads 4/10 and the fill 0.4 until it has landed.
  stars.Increase(5);
  auto& chest = kit.Get<UIStarChest>();
  EXPECT_TRUE(kit.Node("Safe/StarChest").ActiveSelf());
  EXPECT_EQ(kit.Text("Safe/StarChest/Count"), "4/10");
  EXPECT_FLOAT_EQ(Fill(kit), 0.4f);
  EXPECT_TRUE(chest.IsFlying());
  // 0.8 s is 24 frames of 1/30 s, still inside the flight; neither the counter nor the saved flag
  // may have moved yet.
  kit.StepSeconds(0.8);
  EXPECT_EQ(kit.Text("Safe/StarChest/Count"), "4/10");
  EXPECT_FALSE(kit.Storage().GetFirstStarEvent());

  // Another 21 frames make 45 in all, or 1.5 s, by which time the star has landed. The counter,
  // the fill and the first-star flag have then changed together.
  kit.StepSeconds(0.7);
  EXPECT_FALSE(chest.IsFlying());
  EXPECT_EQ(kit.Text("Safe/StarChest/Count"), "5/10");
  EXPECT_FLOAT_EQ(Fill(kit), 0.5f);
  ExpectOpen(kit, "Safe/StarChest", false);
  EXPECT_TRUE(kit.Storage().GetFirstStarEvent());
  EXPECT_FALSE(kit.Storage().GetCollectStarEvent());
  // The closed chest shakes, then rests as it stood.
  kit.StepSeconds(0.2);
  EXPECT_NE(kit.Node("Safe/StarChest/Close").LocalRotation().ZDegrees(), 0.0f);
  kit.StepSeconds(1);
  EXPECT_NEAR(kit.Node("Safe/StarChest/Close").LocalRotation().ZDegrees(), 0.0f, 1e-3);

  // From now on the counter shows at once.
  kit.BackToMenu();
  // With the flag saved and no star waiting, a redraw must not start a second flight.
  EXPECT_FALSE(chest.IsFlying());
  EXPECT_EQ(kit.Text("Safe/StarChest/Count"), "5/10");
}

TEST(UIStarChestTests, AWaitingStarFliesInAndIsNoLongerWaiting) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  // Setting the first-star flag rules out the first-star flight, so the flight seen here can only
  // come from the waiting star.
  kit.Storage().SetFirstStarEvent();
  kit.Storage().SetCollectStarEvent(true);
  kit.Get<Game::Managers::StarManager::StarManager>().Increase(3);
  // Three stars are owned but one is still in the air, hence 2/10 until the 45 frames below have
  // passed.
  EXPECT_EQ(kit.Text("Safe/StarChest/Count"), "2/10");
  EXPECT_TRUE(kit.Get<UIStarChest>().IsFlying());
  kit.StepSeconds(1.5);
  EXPECT_EQ(kit.Text("Safe/StarChest/Count"), "3/10");
  EXPECT_FALSE(kit.Storage().GetCollectStarEvent());
}

TEST(UIStarChestTests, AFullChestOpensAboveTheLevelChestAndItsButtonShowsTheStarChestWindow) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Storage().SetFirstStarEvent();
  // Twelve is above the maximum of ten, so this also covers a surplus: the text is the open label
  // and not a count like 12/10.
  kit.Get<Game::Managers::StarManager::StarManager>().Increase(12);
  EXPECT_EQ(kit.Text("Safe/StarChest/Count"), Localized(kit, "ui.window.chest.open"));
  ExpectOpen(kit, "Safe/StarChest", true);
  // The order among siblings decides which chest lies on top, so the full chest needs the higher
  // index.
  EXPECT_GT(kit.Node("Safe/StarChest").SiblingIndex(), kit.Node("Safe/LevelChest").SiblingIndex());
  EXPECT_EQ(kit.Count(EUIAudioClip::ChestAviable), 1u);
  // Every redraw of a full chest calls again.
  kit.BackToMenu();
  EXPECT_EQ(kit.Count(EUIAudioClip::ChestAviable), 2u);

  // Drops the two chest calls heard so far, leaving only what the click itself causes.
  kit.Sounds.clear();
  kit.Node("Safe/StarChest/OpenButton").Get<UI::Button>()->OnPointerClick();
  EXPECT_NE(dynamic_cast<Game::UI::Windows::ChestStarWindow::ChestStarWindow*>(LastOpened(kit)), nullptr);
  EXPECT_FALSE(kit.Node("Safe/StarChest/OpenButton").ActiveSelf());
  EXPECT_EQ(kit.Count(EUIAudioClip::ButtonClick), 1u);
}

TEST(UIStarChestTests, ThePopupAlwaysNamesTenStars) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Storage().SetFirstStarEvent();
  // Two stars keep the chest closed, which is the face that carries PopupButton.
  kit.Get<Game::Managers::StarManager::StarManager>().Increase(2);
  kit.Node("Safe/StarChest/PopupButton").Get<UI::Button>()->OnPointerClick();
  kit.World.Step(2);
  auto* popup = dynamic_cast<Game::UI::Windows::GenericPopupWindow::GenericPopupWindow*>(LastOpened(kit));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentParams().HeaderText, Localized(kit, "ui.popup.star_chest.header"));
  // The number is the chest's size and not what is left to collect: with two stars owned it is
  // still 10, not 8.
  EXPECT_EQ(popup->CurrentParams().MessageText, Localized(kit, "ui.popup.star_chest.text", {"10"}));
  EXPECT_EQ(popup->CurrentParams().OkText, Localized(kit, "ui.button.ok"));
  EXPECT_EQ(popup->CurrentParams().ScreenType, Game::Analytics::EScreenType::ChestStarPopup);
}

TEST(UIStarChestTests, TheTutorialLiftKeepsTheLayoutAndPutsTheChestBack) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Storage().SetFirstStarEvent();
  kit.Get<Game::Managers::StarManager::StarManager>().Increase(2);
  auto& chest = kit.Get<UIStarChest>();
  Engine::GameObject& node = kit.Node("Safe/StarChest");
  Engine::GameObject& safe = kit.Node("Safe");
  Engine::GameObject& elsewhere = kit.World.engine->GetWorld().Create("Elsewhere");
  elsewhere.Add<UI::RectTransform>();
  // A parent at twice the scale exposes a move that preserves world size, since that would halve
  // the chest's local scale. The local values have to survive both the lift and the return.
  elsewhere.SetLocalScale({2, 2, 1});
  const Engine::Vec2 anchored = chest.GetRectTransform()->AnchoredPosition();
  const Engine::Vec3 scale = node.LocalScale();

  chest.SetParent(elsewhere);
  EXPECT_EQ(node.Parent(), &elsewhere);
  EXPECT_EQ(node.LocalScale(), scale);
  EXPECT_EQ(chest.GetRectTransform()->AnchoredPosition(), anchored);
  // The star arrives while the chest hangs under the other parent, so the count read after
  // ResetObject has to include it: 2 + 1 gives 3/10.
  kit.Get<Game::Managers::StarManager::StarManager>().Increase(1);
  chest.ResetObject();
  EXPECT_EQ(node.Parent(), &safe);
  EXPECT_EQ(node.LocalScale(), scale);
  EXPECT_EQ(chest.GetRectTransform()->AnchoredPosition(), anchored);
  // Put back, it is redrawn.
  EXPECT_EQ(kit.Text("Safe/StarChest/Count"), "3/10");
}

TEST(UILevelChestTests, NamesTheNextMultipleOfTenAndIsReadyOnceJustBeforeIt) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  const std::string chest = "Safe/LevelChest";
  EXPECT_FALSE(kit.Node(chest).ActiveSelf());
  // One row of the table: how many levels are won, and the level number the closed chest should
  // name.
  struct Case {
    int Completed;
    int Target;  // 0: ready
  };
  // The chest is ready one level before the multiple: 8 won still names 10, while 9 won is ready.
  // CompleteLevels starts again from level 0 on each pass, so the totals are 1, 8 and 9 and do not
  // add up.
  for (const Case c : {Case{1, 10}, Case{8, 10}, Case{9, 0}}) {
    kit.CompleteLevels(c.Completed);
    kit.BackToMenu();
    ASSERT_TRUE(kit.Node(chest).ActiveSelf()) << c.Completed;
    ExpectOpen(kit, chest, c.Target == 0);
    EXPECT_EQ(kit.Text(chest + "/Count"), c.Target ? Localized(kit, "ui.window.chest.needlevel", {std::to_string(c.Target)})
                                                   : Localized(kit, "ui.window.chest.get"))
        << c.Completed;
  }
  // Three redraws but one call, because only the pass with nine levels found the chest ready.
  EXPECT_EQ(kit.Count(EUIAudioClip::ChestAviable), 1u);
  EXPECT_GT(kit.Node(chest).SiblingIndex(), kit.Node("Safe/StarChest").SiblingIndex());

  // Opened at nine: the window, then the next multiple; the popup still names the current one.
  kit.Node(chest + "/OpenButton").Get<UI::Button>()->OnPointerClick();
  EXPECT_NE(dynamic_cast<Game::UI::Windows::ChestLevelWindow::ChestLevelWindow*>(LastOpened(kit)), nullptr);
  // What is stored is the number of levels won at the opening, 9, and not the multiple 10 that the
  // chest had named.
  EXPECT_EQ(kit.Storage().GetLevelOpenChestList(), std::vector<int32_t>{9});
  ExpectOpen(kit, chest, false);
  // No level was won in between; the stored 9 alone moves the counter from ready to 20.
  EXPECT_EQ(kit.Text(chest + "/Count"), Localized(kit, "ui.window.chest.needlevel", {"20"}));
  kit.Get<UILevelChest>().OnPopupClick();
  auto* popup = dynamic_cast<Game::UI::Windows::GenericPopupWindow::GenericPopupWindow*>(LastOpened(kit));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentParams().MessageText, Localized(kit, "ui.popup.level_chest.text", {"10"}));
  EXPECT_EQ(popup->CurrentParams().ScreenType, Game::Analytics::EScreenType::ChestLevelPopup);

  // The opening at nine uses up the first ten only: 10 and 18 won both name 20, and 19 won is
  // ready again.
  for (const Case c : {Case{10, 20}, Case{18, 20}, Case{19, 0}}) {
    kit.CompleteLevels(c.Completed);
    kit.BackToMenu();
    EXPECT_EQ(kit.Text(chest + "/Count"), c.Target ? Localized(kit, "ui.window.chest.needlevel", {std::to_string(c.Target)})
                                                   : Localized(kit, "ui.window.chest.get"))
        << c.Completed;
  }
  // Already opened at nineteen: it names thirty.
  kit.Storage().SetLevelOpenChest(19);
  // The redraw takes the 19 just stored into account, which closes the chest without a click on
  // it.
  kit.BackToMenu();
  ExpectOpen(kit, chest, false);
  EXPECT_EQ(kit.Text(chest + "/Count"), Localized(kit, "ui.window.chest.needlevel", {"30"}));
}

TEST(UILevelChestTests, ADamagedOpenedListReadsAsEmptyWithAWarningAndTheOtherKeysStay) {
  MenuSafeKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.CompleteLevels(9);
  // A second saved value beside the list, there to show that reading and rewriting the damaged key
  // leaves its neighbours alone.
  kit.Storage().SetCurrentLevel(9);
  // Plain text under the key that should hold a list of numbers. Nine levels are won, so a list
  // read as empty must leave the chest ready.
  kit.Storage().Set("levels_open_chest", std::string("not a list"));
  kit.BackToMenu();
  ExpectOpen(kit, "Safe/LevelChest", true);
  bool warned = false;
  // Scans the whole log and accumulates, so other entries before or after the warning do not
  // matter; it only has to name the key.
  for (const auto& entry : kit.World.Log->Entries())
    warned |= entry.Level == Engine::LogLevel::Warning && entry.Text.find("levels_open_chest") != std::string::npos;
  EXPECT_TRUE(warned);
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 9);
  // The next opening writes the list anew.
  kit.Node("Safe/LevelChest/OpenButton").Get<UI::Button>()->OnPointerClick();
  // Exactly one entry: nothing of the damaged text is carried over into the new list.
  EXPECT_EQ(kit.Storage().GetLevelOpenChestList(), std::vector<int32_t>{9});
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 9);
}

}  // namespace
