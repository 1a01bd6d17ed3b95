// The achievements window and its rows in the packaged game over stored preferences: the rows made
// once from the profile's record (the four-chapter edition without the fifth chapter's row), their
// names and icons, their redraws on an unlock, an opening and a language change, the progress
// recomputed on every opening, the held scrolling and the cancel key once faded in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Input/Signals/InputKeyUpSignal.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rules/AchievementManager/Signals/AchievementsShowSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "tests/windows/AchievementsWindowKit.h"

namespace {

using Game::Configuration::GameBuildType;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::AchievementDisplay::UIAchivementDisplaySlot;
using Game::UI::Windows::AchievementsWindow::UiAchievementsWindow;
using WindowsTest::OwnAchievementsWindow;
using WindowsTest::StoredGame;

// Alphas of a row's two icons, compared as a pair so that a row showing both icons or neither
// matches no expected state. Exact float comparison works here because 0 and 1 are exactly
// representable.
struct Icons {
  float Unblocked, Blocked;
  friend bool operator==(const Icons&, const Icons&) = default;
};
Icons IconsOf(const UIAchivementDisplaySlot& slot) {
  return {slot.IconUnblocked().GetColor().a, slot.IconBlocked().GetColor().a};
}
constexpr Icons Unlocked{1, 0}, Blocked{0, 1};

// Null means the id has no row, which the edition test looks for. Other callers dereference the
// result directly and so rely on the row being there.
const UIAchivementDisplaySlot* Row(const UiAchievementsWindow& window, const std::string& id) {
  for (auto* slot : window.Slots())
    if (slot->AchievementID == id) return slot;
  return nullptr;
}

// Goes through the bus instead of calling the achievement manager, so the tests cover the route
// from the signal to the rows. Callers rely on the progress it carries being enough to unlock the
// achievement.
void Unlock(StoredGame& game, const std::string& id) {
  game.World().Bus().Fire(Game::Managers::SocialPlatform::Signals::AchievementProgressedSignal{id, 1000});
}

// The flag travels inside the signal. With false the window is expected to ignore the key, be it
// the cancel key or a scrolling key.
void Key(StoredGame& game, PlayerActionTypes key, bool someWindowOpen = true) {
  game.World().Bus().Fire(Game::Managers::InputManager::Signals::InputKeyDownSignal{key, someWindowOpen});
}
void Release(StoredGame& game, PlayerActionTypes key) {
  game.World().Bus().Fire(Game::Managers::InputManager::Signals::InputKeyUpSignal{key, true});
}

// Takes the unlocked count from the achievement manager for the profile active at the call, so a
// test that switches profiles has to switch before calling this.
std::string Progress(StoredGame& game, size_t total) {
  return std::to_string(game.Achievements().GetUnlockedAchievementsCount(game.ActiveName())) + "/" + std::to_string(total);
}

}  // namespace

// Sizes and texts are compared with the profile's record and the text table, so adding an
// achievement does not break the test. Matching the child count to the slots as well shows that
// nothing else sits under the rows' parent.
TEST(UiAchievementsWindow, TheGamesWindowListsEveryAchievementOfTheRecordOnceWithItsNameAndLockedIcon) {
  StoredGame game;
  ASSERT_TRUE(game.Booted) << FrameTest::BuiltContent::Get().Output();
  auto& window = game.World().Windows().GetWindow<UiAchievementsWindow>();
  const auto& record = game.Achievements().GetProfileInfo(game.ActiveName()).AchievementData;
  // The shipped edition has five chapters, so the fifth chapter's achievement has its row too.
  EXPECT_EQ(game.World().Resolve<Game::Configuration::GameVersion>().BuildType, GameBuildType::Yurn);
  // With an empty record the size comparison would pass and the loop over the rows would check
  // nothing.
  ASSERT_GT(record.size(), 30u) << "the authored achievements are in the profile's record";
  EXPECT_EQ(window.Slots().size(), record.size());
  EXPECT_NE(Row(window, "chapter_5"), nullptr);
  EXPECT_EQ(window.AchievementSlots().ChildCount(), static_cast<int>(window.Slots().size()));
  for (auto* slot : window.Slots()) {
    EXPECT_EQ(slot->GetGameObject().Parent(), &window.AchievementSlots());
    EXPECT_EQ(slot->TextField().GetText(), game.Texts()._("ui.window.achivements." + slot->AchievementID));
    // A missing text comes back as its own key, on both sides of the comparison above, so that
    // check alone would accept a row without a name.
    EXPECT_NE(slot->TextField().GetText(), "ui.window.achivements." + slot->AchievementID) << "every id has its name";
    EXPECT_EQ(IconsOf(*slot), Blocked) << slot->AchievementID;
  }
  EXPECT_EQ(window.UnlockedText().GetText(), "0/" + std::to_string(record.size()));
  EXPECT_EQ(window.HeaderText().GetText(), game.Texts()._("ui.window.achievements.header"));
  EXPECT_EQ(window.ButtonText().GetText(), game.Texts()._("ui.window.achievements.close"));
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  EXPECT_FALSE(window.IsShowing());

  // Opened twice, it keeps the rows it made.
  auto& windows = game.World().Windows();
  for (int opening = 0; opening < 2; ++opening) {
    windows.Show<UiAchievementsWindow>();
    // Fifteen frames at 30 a second are half a second, longer than the 0.3 s fade-in, so each
    // opening runs to its end before the window is hidden.
    game.World().Step(15);
    windows.Hide<UiAchievementsWindow>();
    game.World().Step(15);
  }
  EXPECT_EQ(window.AchievementSlots().ChildCount(), static_cast<int>(window.Slots().size()));
}

// Rows and total part ways only in the Dalvo build: for a record of N achievements the window has
// N - 1 rows, yet the text after the unlock still reads "1/N". Each pass boots a fresh game over
// its own folder, so an unlock from one build cannot raise the count in the next.
TEST(UiAchievementsWindow, TheFourChapterEditionMakesNoRowForTheFifthChapterButCountsIt) {
  for (GameBuildType build : {GameBuildType::Dalvo, GameBuildType::Yurn, GameBuildType::All}) {
    SCOPED_TRACE(static_cast<int>(build));
    StoredGame game;
    ASSERT_TRUE(game.Booted);
    OwnAchievementsWindow own(game.World(), build);
    const size_t total = game.Achievements().GetProfileInfo(game.ActiveName()).AchievementData.size();
    const bool dalvo = build == GameBuildType::Dalvo;
    EXPECT_EQ(own.Made->Slots().size(), total - (dalvo ? 1 : 0));
    EXPECT_EQ(Row(*own.Made, "chapter_5") == nullptr, dalvo);
    EXPECT_NE(Row(*own.Made, "chapter_4"), nullptr);
    Unlock(game, "chapter_5");
    // The progress text changes only on an opening, and Show by type now reaches the replacement
    // window.
    game.World().Windows().Show<UiAchievementsWindow>();
    EXPECT_EQ(own.Made->UnlockedText().GetText(), "1/" + std::to_string(total));
  }
}

// Follows one window object from the first profile to a second and back. The rows belong to the
// window and not to a profile, so their icons have to be redrawn from whichever profile is active
// when the window opens.
TEST(UiAchievementsWindow, EveryOpeningRecomputesTheProgressAndRedrawsTheRowsForTheProfileActiveThen) {
  StoredGame game;
  ASSERT_TRUE(game.Booted);
  auto& windows = game.World().Windows();
  auto& window = windows.GetWindow<UiAchievementsWindow>();
  const std::string first = game.ActiveName();
  const size_t total = game.Achievements().GetProfileInfo(first).AchievementData.size();
  int shows = 0;
  auto listening = game.World().Bus().Subscribe<Game::Managers::AchievementManager::Signals::AchievementsShowSignal>(
      [&] { ++shows; });

  Unlock(game, "use_spell");
  Unlock(game, "level_1");
  // The unlock redraws at once, the progress waits for the next opening.
  EXPECT_EQ(IconsOf(*Row(window, "use_spell")), Unlocked);
  EXPECT_EQ(IconsOf(*Row(window, "food_100")), Blocked);
  EXPECT_EQ(window.UnlockedText().GetText(), "0/" + std::to_string(total));
  windows.Show<UiAchievementsWindow>();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(window.UnlockedText().GetText(), "2/" + std::to_string(total));
  // The slider holds the unlocked share from 0 to 1; with 2 unlocked out of 40 it would stand at
  // 0.05.
  EXPECT_FLOAT_EQ(window.ProgressSlider().Value(), 2.0f / static_cast<float>(total));
  windows.Hide<UiAchievementsWindow>();
  game.World().Step(15);

  // Another profile: the same rows, its own state.
  game.Saves().CreateStorage("Second");
  game.Saves().SetActiveStorageToName("Second");
  // The switch is given a frame, and the assertion after it stops the test if the first profile is
  // still active, since the checks below would then describe the wrong record.
  game.World().Step();
  ASSERT_EQ(game.ActiveName(), "Second");
  windows.Show<UiAchievementsWindow>();
  EXPECT_EQ(shows, 2);
  EXPECT_EQ(IconsOf(*Row(window, "use_spell")), Blocked);
  EXPECT_EQ(window.UnlockedText().GetText(), Progress(game, game.Achievements().GetProfileInfo("Second").AchievementData.size()));
  // The comparison above takes its count from the same manager the window uses, so a wrong count
  // could agree with itself. This pins the number to zero.
  EXPECT_EQ(window.UnlockedText().GetText().substr(0, 2), "0/");
  EXPECT_FLOAT_EQ(window.ProgressSlider().Value(), 0.0f);
  windows.Hide<UiAchievementsWindow>();
  game.World().Step(15);

  // Going back shows that the first profile kept its two unlocks while the other one was active.
  game.Saves().SetActiveStorageToName(first);
  game.World().Step();
  windows.Show<UiAchievementsWindow>();
  EXPECT_EQ(IconsOf(*Row(window, "use_spell")), Unlocked);
  EXPECT_EQ(IconsOf(*Row(window, "level_1")), Unlocked);
  EXPECT_EQ(window.UnlockedText().GetText(), "2/" + std::to_string(total));
}

TEST(UiAchievementsWindow, TheCancelKeyClosesOnlyOnceTheWindowHasFadedIn) {
  StoredGame game;
  ASSERT_TRUE(game.Booted);
  auto& windows = game.World().Windows();
  auto& window = windows.GetWindow<UiAchievementsWindow>();
  // Counts the interface sounds, so that a key the window refuses can be shown to stay silent as
  // well as to close nothing.
  int clicks = 0;
  auto listening =
      game.World().Bus().Subscribe<Game::Managers::AudioManager::Signals::UIAudioPlaySignal>([&] { ++clicks; });
  windows.Show<UiAchievementsWindow>();
  EXPECT_TRUE(window.IsShowing());
  EXPECT_FALSE(window.GetGameObject().Get<UI::CanvasGroup>()->BlocksRaycasts());
  game.World().Step(5);  // a sixth of a second of the 0.3 s fade-in
  Key(game, PlayerActionTypes::Reject);
  EXPECT_EQ(windows.OpenedWindows.size(), 1u) << "the fade-in is still running";
  EXPECT_EQ(clicks, 0);
  // Now 11 frames have passed, about 0.37 s, which is beyond the fade-in. The canvas group
  // starting to block raycasts is the visible sign that it has ended.
  game.World().Step(6);
  EXPECT_TRUE(window.GetGameObject().Get<UI::CanvasGroup>()->BlocksRaycasts());
  // Both refused presses come before the accepted one, so the window is still open when the right
  // key arrives and only that key can account for the closing.
  Key(game, PlayerActionTypes::Reject, false);
  EXPECT_EQ(windows.OpenedWindows.size(), 1u) << "the pad says no window is open";
  Key(game, PlayerActionTypes::Accept);
  EXPECT_EQ(windows.OpenedWindows.size(), 1u);
  Key(game, PlayerActionTypes::Reject);
  // The window leaves the opened list at once, while its object stays active for the fade-out.
  // Eight frames, about 0.27 s, are enough for that to finish.
  EXPECT_TRUE(windows.OpenedWindows.empty());
  EXPECT_EQ(clicks, 1);
  game.World().Step(8);
  EXPECT_FALSE(window.GetGameObject().ActiveSelf());
  EXPECT_FALSE(window.IsShowing());

  // The cancel button closes it with its click at once.
  windows.Show<UiAchievementsWindow>();
  // Clicked in the same frame as Show, so the button, unlike the cancel key, does not wait for the
  // fade-in.
  window.CancelButton().Click();
  EXPECT_TRUE(windows.OpenedWindows.empty());
  EXPECT_EQ(clicks, 2);
}

// Position 1 is the top of the list and scrolling down lowers it, by 0.01 a step. A key press
// makes one step immediately and then one each frame, so every expected value counts the frames
// plus one.
TEST(UiAchievementsWindow, HoldingUpOrDownScrollsUntilReleasedAndBothTogetherCancelOut) {
  StoredGame game;
  ASSERT_TRUE(game.Booted);
  auto& windows = game.World().Windows();
  auto& window = windows.GetWindow<UiAchievementsWindow>();
  UI::ScrollRect& scroll = window.Scroll();
  windows.Show<UiAchievementsWindow>();
  game.World().Step(10);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f) << "the list starts at its top";

  Key(game, PlayerActionTypes::Down);
  EXPECT_TRUE(window.IsScrolling());
  const float first = scroll.VerticalNormalizedPosition();
  EXPECT_NEAR(first, 0.99f, 1e-4) << "the first step runs at once";
  // Ten more steps of 0.01 take the position from 0.99 to 0.89.
  game.World().Step(10);
  const float held = scroll.VerticalNormalizedPosition();
  EXPECT_NEAR(held, 0.89f, 1e-3) << "one step a frame while held";
  Release(game, PlayerActionTypes::Down);
  EXPECT_FALSE(window.IsScrolling());
  game.World().Step(10);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), held);

  Key(game, PlayerActionTypes::Up);
  // One step at the press and four in these frames make 0.05, taking the position from 0.89 to
  // about 0.94.
  game.World().Step(4);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), held + 0.05f, 1e-3);
  Release(game, PlayerActionTypes::Up);
  game.World().Step();  // the routine ends at its next step
  const float before = scroll.VerticalNormalizedPosition();

  // Up and Down held together: two routines that undo each other; releasing one stops both.
  Key(game, PlayerActionTypes::Up);
  // Starting near 0.94 leaves room in both directions, so each step up can be undone by a step
  // down.
  Key(game, PlayerActionTypes::Down);
  game.World().Step(10);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), before, 1e-4);
  // Down is still held here. If its routine went on, the next ten frames would move the list by
  // 0.1, far outside the tolerance.
  Release(game, PlayerActionTypes::Up);
  game.World().Step(10);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), before, 1e-4);

  // Closing stops a scroll still held; a key with no window open starts none.
  Key(game, PlayerActionTypes::Down);
  // No release is sent for Down, so the closing alone has to end the scroll.
  window.CancelButton().Click();
  game.World().Step(10);
  EXPECT_FALSE(window.IsScrolling());
  const float closed = scroll.VerticalNormalizedPosition();
  Key(game, PlayerActionTypes::Down, false);
  game.World().Step(5);
  EXPECT_FALSE(window.IsScrolling());
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), closed);
}

// The row is built by hand from the packaged template, outside the window and its factory, because
// no row of the window has this id.
TEST(UIAchivementDisplaySlot, AnIdWithoutANameKeyShowsTheKeyAndIsRecordedLockedForTheProfile) {
  StoredGame game;
  ASSERT_TRUE(game.Booted);
  auto& world = game.World();
  auto prefab = world.engine->GetAssets().LoadPrefab("prefabs/AchievementRow.json");
  auto& slot = world.engine->Builder().Instantiate(*prefab, nullptr).Add<UIAchivementDisplaySlot>();
  slot.Construct(world.Bus(), game.Achievements(), game.Texts(), game.Saves(), "moonlit_harvest");
  EXPECT_EQ(slot.TextField().GetText(), "ui.window.achivements.moonlit_harvest");
  EXPECT_EQ(IconsOf(slot), Blocked);
  // Read after Construct, by which time the record has an entry for the id although the game has
  // no name for it.
  const auto& record = game.Achievements().GetProfileInfo(game.ActiveName()).AchievementData;
  ASSERT_TRUE(record.contains("moonlit_harvest"));
  EXPECT_FALSE(record.at("moonlit_harvest").IsComplete);
  // Any unlock redraws every row, this one included.
  Unlock(game, "use_spell");
  // A redraw takes the state of the row's own id, so another achievement's unlock leaves this one
  // locked.
  EXPECT_EQ(IconsOf(slot), Blocked);
}

// The window is never opened here: the new texts have to reach the rows and the header while it is
// hidden. A null Header leaves out the literal comparison, so for that language the header is
// checked against the text table alone.
TEST(UIAchivementDisplaySlot, ALanguageChangeRenamesEveryRowAndTheWindow) {
  StoredGame game;
  ASSERT_TRUE(game.Booted);
  auto& window = game.World().Windows().GetWindow<UiAchievementsWindow>();
  struct Case {
    const char* Language;
    const char* FirstChapter;
    const char* Header;
  };
  for (const Case& c : {Case{"de", "Kapitel 1 abgeschlossen", "Erfolge"}, Case{"ru", "Глава 1 пройдена", nullptr},
                        Case{"en", "Chapter 1 Complete", "Achievements"}}) {
    SCOPED_TRACE(c.Language);
    game.Texts().SelectAsset(c.Language);
    EXPECT_EQ(Row(window, "chapter_1")->TextField().GetText(), c.FirstChapter);
    for (auto* slot : window.Slots()) {
      const std::string key = "ui.window.achivements." + slot->AchievementID;
      // Without this, a name missing in one language would show its key on the row and in the
      // lookup, and the two would still match.
      EXPECT_TRUE(game.Texts().IsLocalized(key)) << key;
      EXPECT_EQ(slot->TextField().GetText(), game.Texts()._(key));
    }
    EXPECT_EQ(window.HeaderText().GetText(), game.Texts()._("ui.window.achievements.header"));
    if (c.Header) {
      EXPECT_EQ(window.HeaderText().GetText(), c.Header);
    }
  }
}
