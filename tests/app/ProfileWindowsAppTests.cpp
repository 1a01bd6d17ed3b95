// The profile windows in the packaged game on preferences in a folder of their own: the first launch
// asks a new player for a name and a difficulty, and the menu's Profiles button manages profiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/GameManager/GameState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/app/LevelTapper.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "windows/CreateProfileWindow/CreateProfileWindow.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindow.h"
#include "windows/ProfileWindow/Profile.h"
#include "windows/ProfileWindow/ProfileWindow.h"

namespace {

using Game::Managers::GameManager::EGameDifficulty;
using Game::Managers::GameManager::GameState;
using Game::UI::Windows::CreateProfileWindow::CreateProfileWindow;
using Game::UI::Windows::DifficultySwitchWindow::DifficultySwitchWindow;
using Game::UI::Windows::ProfileWindow::ProfileWindow;

// Taps and typing through the headless back end, as a player gives them.
struct Player {
  // Borrowed, not owned: the game whose world this is has to outlive the Player.
  FrameTest::FrameTestWorld& World;

  // Taps the middle of the object's rectangle and lets the result play out. The point goes in
  // without a canvas conversion, so it relies on canvas units and touch points being the same
  // under the headless back end.
  void Tap(const Engine::GameObject& object) {
    const Engine::Rect r = object.Get<UI::RectTransform>()->WorldRect();
    const Engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    // Press and release are queued for separate steps, so the game sees the finger go down in one
    // frame and up in a later one, as a click needs.
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Began, at, {}});
    World.Step();
    World.Backend->Next().Touches.push_back({0, Engine::TouchPhase::Ended, at, {}});
    // Twenty steps are about two thirds of a second, time for a window to open or close. The tests
    // rely on it when they check IsShowing straight after a tap.
    World.Step(20);
  }
  // Hands over the whole text as one frame's input. It names no field, so the window being tested
  // must already have its input focused; the tests type without tapping the field first.
  void Type(const std::string& text) {
    World.Backend->Next().TextInput = text;
    World.Step(5);
  }
  Game::Managers::SaveManager::ISaveManager& Saves() {
    return World.Resolve<Game::Managers::SaveManager::ISaveManager>();
  }
  // Names come in the order the save manager lists its storages; a caller expecting more than one
  // should sort them.
  std::vector<std::string> Profiles() {
    std::vector<std::string> names;
    for (const auto& r : Saves().GetAvailableStorageReferences()) names.push_back(r->DisplayName);
    return names;
  }
  std::string Active() { return Saves().GetActiveStorageReference()->DisplayName; }
  // Works only while the menu scene is loaded, and the name is looked up beneath MenuCanvas.
  Engine::GameObject& MenuButton(const char* name) {
    return *World.engine->GetWorld().FindByName("MenuCanvas")->Find(name);
  }
};

}  // namespace

// Plays two launches on one preferences folder. The first game lives in an inner block, so it is
// destroyed before the second is built, and whatever the second knows can only have come from the
// folder.
TEST(CreateProfileWindowApp, AFreshFolderNamesItsPlayerAndDifficultyOnceAndARestartKeepsThem) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  // Declared outside the block so that the saved preferences outlast the first game.
  TempFolder prefsFolder;
  {
    LevelPlay::PackagedGame game(built.Data(), prefsFolder.Path());
    ASSERT_TRUE(game.BootToMenu(false));
    Player player{game.World()};
    auto& create = game.World().Windows().GetWindow<CreateProfileWindow>();
    // Nothing is tapped here: on a fresh folder the window has to open by itself, hence the wait.
    ASSERT_TRUE(game.World().RunUntil([&] { return create.IsShowing(); }, 30));
    game.World().Step(20);
    // A new player has no profile to go back to, so neither this window nor the difficulty window
    // offers a way out. Opened from the Profiles window, the same button is there, as the next
    // test checks.
    EXPECT_FALSE(create.CancelButton().GetGameObject().ActiveSelf());
    EXPECT_EQ(create.Placeholder().GetText(), "Enter a name");

    // Nine characters go in and seven stay: the space and the exclamation mark are dropped.
    player.Type("Anna Lee!");
    EXPECT_EQ(create.Input().GetText(), "AnnaLee");
    // The field's value and the text component that displays it are separate, so both must hold
    // the filtered name.
    EXPECT_EQ(create.Input().TextComponent()->GetText(), "AnnaLee");
    player.Tap(create.CreateButton().GetGameObject());
    auto& difficulty = game.World().Windows().GetWindow<DifficultySwitchWindow>();
    ASSERT_TRUE(difficulty.IsShowing());
    EXPECT_FALSE(difficulty.CancelButton().GetGameObject().ActiveSelf());
    // Relax only makes the choice; OK confirms it and closes the window.
    player.Tap(difficulty.RelaxButton().GetGameObject());
    player.Tap(difficulty.OkButton().GetGameObject());
    EXPECT_FALSE(difficulty.IsShowing());
    EXPECT_EQ(player.Profiles(), (std::vector<std::string>{"AnnaLee"})) << "the default profile is gone";
    EXPECT_EQ(player.Saves().GetActiveStorage()->GetGameDifficulty(), EGameDifficulty::Relax);
    // A state change saves every storage.
    game.World().Manager().ChangeState(GameState::Map);
    // Waits for the map scene to finish loading, so the game is not torn down in the middle of the
    // change.
    ASSERT_TRUE(game.World().RunUntil([&] { return game.World().Scenes().IsReady(); }));
  }
  LevelPlay::PackagedGame again(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(again.BootToMenu(false));
  // A window that should stay away needs time in which it could have appeared; checking at once
  // would prove little.
  again.World().Step(30);
  EXPECT_FALSE(again.World().Windows().GetWindow<CreateProfileWindow>().IsShowing());
  Player player{again.World()};
  EXPECT_EQ(player.Active(), "AnnaLee");
  EXPECT_EQ(player.Saves().GetActiveStorage()->GetGameDifficulty(), EGameDifficulty::Relax);
}

// Takes one profile through its whole life, with the original profile as the fixed point: it must
// survive the creation, become active again and be the only one left after the deletion.
TEST(ProfileWindowApp, TheMenusProfilesButtonCreatesChangesBackAndDeletesAProfile) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TempFolder prefsFolder;
  LevelPlay::PackagedGame game(built.Data(), prefsFolder.Path());
  ASSERT_TRUE(game.BootToMenu());
  Player player{game.World()};
  // Read from the game instead of written out, so the test does not depend on what the starting
  // profile is called.
  const std::string first = player.Active();
  auto& profiles = game.World().Windows().GetWindow<ProfileWindow>();
  auto& create = game.World().Windows().GetWindow<CreateProfileWindow>();
  auto& difficulty = game.World().Windows().GetWindow<DifficultySwitchWindow>();

  player.Tap(player.MenuButton("ProfilesButton"));
  ASSERT_TRUE(profiles.IsShowing());
  EXPECT_EQ(profiles.Header().GetText(), "Profiles");
  player.Tap(profiles.CreateButton().GetGameObject());
  ASSERT_TRUE(create.IsShowing());
  EXPECT_TRUE(create.CancelButton().GetGameObject().ActiveSelf());
  player.Type("Борис_2.");
  // Cyrillic letters, the underscore and the full stop all pass the filter that took the space and
  // exclamation mark out in the test above.
  EXPECT_EQ(create.Input().GetText(), "Борис_2.");
  player.Tap(create.CreateButton().GetGameObject());
  ASSERT_TRUE(difficulty.IsShowing());
  // No difficulty is tapped this time: OK must work with the choice the window opens with.
  player.Tap(difficulty.OkButton().GetGameObject());
  // Finishing the creation closes the Profiles window as well, which is why it is opened again
  // from the menu below.
  EXPECT_FALSE(profiles.IsShowing());
  auto names = player.Profiles();
  // Sorting removes any dependence on storage order. Strings compare by byte, and Cyrillic letters
  // in UTF-8 start above the ASCII range, so a first profile with a Latin name comes before the
  // new one.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{first, "Борис_2."}));
  EXPECT_EQ(player.Active(), "Борис_2.");
  // Searches the rows at each call, so no row is kept from one opening of the window to the next.
  // It returns the row's clickable part, ready for Tap.
  auto rowOf = [&](const std::string& name) -> Engine::GameObject& {
    for (auto* row : profiles.ProfilesList())
      if (row->PrefabName() == name) return row->SelectedProfileClick().GetGameObject();
    // A reference cannot stand for "not found", so a missing row ends the test with its name in
    // the message.
    throw std::logic_error("no row " + name);
  };

  // Back to the first profile: its row, then Change.
  player.Tap(player.MenuButton("ProfilesButton"));
  ASSERT_TRUE(profiles.IsShowing());
  ASSERT_EQ(profiles.ProfilesList().size(), 2u);
  player.Tap(rowOf(first));
  // The selection is checked before Change is tapped, which tells a row that did not respond from
  // a Change button that did not.
  EXPECT_EQ(profiles.ActiveSelectedProfile(), first);
  player.Tap(profiles.ChangeButton().GetGameObject());
  EXPECT_FALSE(profiles.IsShowing());
  EXPECT_EQ(player.Active(), first);

  // And the new one deleted: selected, Delete.
  player.Tap(player.MenuButton("ProfilesButton"));
  // The profile to delete is selected but not active, so the active one should be the same before
  // and after.
  player.Tap(rowOf("Борис_2."));
  player.Tap(profiles.DeleteButton().GetGameObject());
  EXPECT_EQ(player.Profiles(), (std::vector<std::string>{first}));
  EXPECT_EQ(player.Active(), first);
  // The one profile left is the active one, and the window must not offer to delete it.
  EXPECT_FALSE(profiles.DeleteButton().Interactable());
}
