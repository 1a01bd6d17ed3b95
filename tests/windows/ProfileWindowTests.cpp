/*
 * Drives the profile list window in a booted game and checks the rows it builds, which buttons it
 * locks, and what changing or deleting the active profile does. A selection stays inside the
 * window until the change button makes it the active profile, and the chapter current when the
 * window opened is carried to the profile that takes over. The list is built on show, so profiles
 * that should have a row are added before it. Signals are compared in order, and stored bytes are
 * compared to show that neither action saves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "tests/windows/ProfileWindowsKit.h"
#include "windows/ProfileWindow/ProfileSettings.h"

using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::ProfileWindow::ArgumentNullError;
using WindowsTest::ProfileKit;

namespace {

// Takes the first enabled event system, as the world may hold disabled ones too. With none enabled
// there is no reference to return, so it throws.
UI::EventSystem& Events(ProfileKit& kit) {
  for (auto* events : kit.World.engine->GetWorld().FindAll<UI::EventSystem>())
    if (events->Enabled()) return *events;
  throw std::logic_error("no event system");
}

Engine::Color Tint(Game::UI::Windows::ProfileWindow::Profile* row) { return row->SelectImage().GetColor(); }

}  // namespace

TEST(ProfileWindow, ListsEveryProfileInOrderWithTheActiveOneBrightAndAChapterSignalPerRow) {
  ProfileKit kit;
  kit.AddProfiles({"Anna", "Boris"});
  // The active profile is the second row, so a window that simply brightened its first row would
  // fail.
  kit.Saves().SetActiveStorageToName("Anna");
  kit.World.Windows().Show<Game::UI::Windows::ProfileWindow::ProfileWindow>();
  kit.World.Step(10);
  EXPECT_EQ(kit.RowNames(), (std::vector<std::string>{"Player", "Anna", "Boris"}));
  EXPECT_EQ(kit.Heard, (std::vector<std::string>{"chapters", "chapters", "chapters"}));
  const auto rows = kit.Rows();
  for (auto* row : rows) {
    const bool active = row->PrefabName() == "Anna";
    EXPECT_EQ(Tint(row), active ? Engine::Color(1, 1, 1, 1) : Engine::Color(0.3f, 0.3f, 0.3f, 1)) << row->PrefabName();
    EXPECT_EQ(row->Label().GetText(), row->PrefabName());
  }
  EXPECT_EQ(kit.Profiles().ActiveSelectedProfile(), "Anna");
  EXPECT_EQ(Events(kit).CurrentSelected(), &kit.Profiles().ChangeButton().GetGameObject());

  // A tap on a row selects it; the active profile stays until Change.
  kit.Tap(rows[2]->SelectedProfileClick().GetGameObject());
  EXPECT_EQ(kit.Profiles().ActiveSelectedProfile(), "Boris");
  EXPECT_EQ(Tint(rows[2]), Engine::Color(1, 1, 1, 1));
  EXPECT_EQ(Tint(rows[1]), Engine::Color(0.3f, 0.3f, 0.3f, 1));
  EXPECT_EQ(kit.ActiveName(), "Anna");

  // Each Show builds the list again, one signal per row.
  kit.Heard.clear();
  kit.Profiles().OnCancelClick();
  kit.World.Step(10);
  EXPECT_FALSE(kit.Profiles().IsShowing());
  // Closing empties the list, so the row pointers taken earlier are not used past this point.
  EXPECT_TRUE(kit.Profiles().ProfilesList().empty());
  kit.World.Windows().Show<Game::UI::Windows::ProfileWindow::ProfileWindow>();
  EXPECT_EQ(kit.Heard.size(), 3u);
}

TEST(ProfileWindow, CreateAndDeleteAreLockedByTheNumberOfProfiles) {
  struct Case {
    std::vector<const char*> Extra;
    bool Create, Delete;
  };
  // Player always exists on top of the extra names, so the rows stand for 1, 2, 4 and 5 profiles:
  // a sole profile cannot be deleted, and at five no more can be created.
  const Case cases[] = {{{}, true, false}, {{"B"}, true, true}, {{"B", "C", "D"}, true, true}, {{"B", "C", "D", "E"}, false, true}};
  for (const auto& c : cases) {
    ProfileKit kit;
    for (const char* name : c.Extra) kit.AddProfiles({name});
    kit.World.Windows().Show<Game::UI::Windows::ProfileWindow::ProfileWindow>();
    const size_t count = c.Extra.size() + 1;
    EXPECT_EQ(kit.Profiles().CreateButton().Interactable(), c.Create) << count << " profiles";
    EXPECT_EQ(kit.Profiles().DeleteButton().Interactable(), c.Delete) << count << " profiles";
    if (count == 1) {
      // The handler itself refuses too.
      kit.Profiles().DeleteProfileClick();
      EXPECT_EQ(kit.ProfileNames(), (std::vector<std::string>{"Player"}));
      // One row gives one chapter signal at the show. A deletion that went through would have sent
      // more.
      EXPECT_TRUE(kit.Heard.size() == 1u) << "only the list's own signal";
    }
  }
}

TEST(ProfileWindow, ChangeCarriesTheShownChapterToTheNewProfileInOrderAndSavesNothing) {
  ProfileKit kit;
  kit.AddProfiles({"Anna"});
  auto& records = kit.World.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
  records.LevelCompleted(3, 2, 500, "Player", 40);
  kit.Storage("Player").SetCurrentChapter(2);
  kit.Storage("Anna").SetCurrentChapter(0);
  kit.Saves().Save();
  // Taken right after an explicit save, so any write made by the change itself would show as a
  // difference at the end.
  const std::string stored = kit.StoredBytes();
  kit.World.Windows().Show<Game::UI::Windows::ProfileWindow::ProfileWindow>();
  kit.World.Step(10);
  kit.Storage("Player").SetCurrentChapter(4);  // later than the window's opening: not what carries
  kit.Heard.clear();
  kit.Profiles().OnSelectedProfile(kit.Rows()[1]);
  kit.Tap(kit.Profiles().ChangeButton().GetGameObject());
  EXPECT_EQ(kit.ActiveName(), "Anna");
  // Three different chapters tell the sources apart: 2 was current when the window opened, 4 was
  // set afterwards, and 0 was Anna's own.
  EXPECT_EQ(kit.Storage("Anna").GetCurrentChapter(), 2);
  EXPECT_EQ(kit.Heard, (std::vector<std::string>{"chapters", "chapters", "profile", "difficulty"}));
  kit.World.Step(10);
  EXPECT_FALSE(kit.Profiles().IsShowing());
  EXPECT_EQ(kit.StoredBytes(), stored) << "the change reaches the disk with the next save only";
  // Only the chapter moved: the level records stay with their profile.
  EXPECT_TRUE(records.CheckCompliteLevel("Player", 3));
  EXPECT_FALSE(records.CheckCompliteLevel("Anna", 3));
}

TEST(ProfileWindow, DeletingTheActiveProfileActivatesTheFirstLeftWithTheShownChapter) {
  ProfileKit kit;
  kit.AddProfiles({"Anna", "Boris"});
  kit.Saves().SetActiveStorageToName("Boris");
  kit.Storage("Boris").SetCurrentChapter(3);
  kit.Saves().Save();
  const std::string stored = kit.StoredBytes();
  kit.World.Windows().Show<Game::UI::Windows::ProfileWindow::ProfileWindow>();
  kit.World.Step(10);
  kit.Heard.clear();
  // Boris is active when the window opens and so is already selected; no row has to be tapped
  // before deleting.
  kit.Tap(kit.Profiles().DeleteButton().GetGameObject());
  EXPECT_EQ(kit.ProfileNames(), (std::vector<std::string>{"Player", "Anna"}));
  EXPECT_EQ(kit.ActiveName(), "Player");
  EXPECT_EQ(kit.Storage("Player").GetCurrentChapter(), 3);
  EXPECT_EQ(kit.Heard, (std::vector<std::string>{"chapters", "chapters", "profile", "difficulty"}));
  EXPECT_EQ(kit.RowNames(), (std::vector<std::string>{"Player", "Anna"}));
  EXPECT_EQ(kit.Profiles().ActiveSelectedProfile(), "Player");
  EXPECT_TRUE(kit.Profiles().IsShowing()) << "the window stays for more";
  EXPECT_EQ(Events(kit).CurrentSelected(), &kit.Profiles().CreateButton().GetGameObject());
  EXPECT_TRUE(kit.Profiles().CreateButton().Interactable());
  // The deletion, like a change of profile, stays in memory: the stored bytes still match the save
  // made before the window opened.
  EXPECT_EQ(kit.StoredBytes(), stored);
}

TEST(ProfileWindow, KeysFocusTheChangeButtonAndRejectCancels) {
  ProfileKit kit;
  kit.World.Windows().Show<Game::UI::Windows::ProfileWindow::ProfileWindow>();
  kit.World.Step(10);
  // Opening the window already focuses the change button, so without clearing it the check after
  // Up would pass even if the key did nothing.
  Events(kit).ClearSelected();
  kit.Key(PlayerActionTypes::Up);
  EXPECT_EQ(Events(kit).CurrentSelected(), &kit.Profiles().ChangeButton().GetGameObject());
  kit.Key(PlayerActionTypes::Reject);
  kit.World.Step(10);
  EXPECT_FALSE(kit.Profiles().IsShowing());
  EXPECT_FALSE(kit.Profiles().GetGameObject().ActiveSelf());
}

TEST(ProfileWindow, RowsThatAreNotThereAreArgumentNullErrors) {
  ProfileKit kit;
  kit.World.Windows().Show<Game::UI::Windows::ProfileWindow::ProfileWindow>();
  auto& window = kit.Profiles();
  // Turns a call into the parameter name of the error it throws, or "no error" when it returns
  // normally. Other exception types pass through and fail the test.
  auto text = [](auto&& call) {
    try {
      call();
    } catch (const ArgumentNullError& e) {
      return e.ParamName;
    }
    return std::string("no error");
  };
  EXPECT_EQ(text([&] { window.OnSelectedProfile(nullptr); }), "profile");
  // A profile made behind the window's back has no row until the list is built again.
  kit.AddProfiles({"Ghost"});
  // Ghost is now active but the list still dates from the show, so looking up the active profile's
  // row finds nothing.
  kit.Saves().SetActiveStorageToName("Ghost");
  EXPECT_EQ(text([&] { window.SelectedActiveProfile(); }), "_profilesList.Find(e => e.PrefabName == activeProfileName)");
  // Gives the store a third profile, so that two are left once Player is removed below. With just
  // one left, the handler's refusal to delete a sole profile could come before the row lookup.
  kit.AddProfiles({"Other"});
  window.OnSelectedProfile(window.ProfilesList().front());
  kit.Saves().RemoveStorageToDisplayName("Player");
  // Player was selected before its storage was removed. The rebuilt list has no row for it while
  // the selection still names it, which is the mismatch the delete has to report.
  window.LoadProfilesList();
  EXPECT_EQ(text([&] { window.DeleteProfileClick(); }),
            "_profilesList.Find(e => e.PrefabName == ActiveSelectedProfile)");
}
