/*
 * Drives the window that creates a player profile, from the typing of a name to the stored result.
 * Each test builds its own ProfileKit, enters a name by typing or by setting the text, and
 * confirms with a click, a tap or a key. It then looks at the profile names, the signals in Heard,
 * the log and the windows left showing. Where the order or place of a save matters, the folder is
 * read again by a second FilePlayerPrefs, so that values held only in memory cannot pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/WordCharacters.h"
#include "tests/windows/ProfileWindowsKit.h"

using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Windows::CreateProfileWindow::CreateProfileWindow;
using Game::UI::Windows::CreateProfileWindow::CreateProfileWindowParams;
using WindowsTest::ProfileKit;

namespace {

// The steps after Show let the window finish opening, so the caller can type or tap straight away.
void ShowCreate(ProfileKit& kit, CreateProfileWindowParams params = {}) {
  kit.World.Windows().Show<CreateProfileWindow>({std::any(std::move(params))});
  kit.World.Step(15);
}

}  // namespace

TEST(CreateProfileWindow, OnlyWordCharactersOfAnyScriptUnderscoresAndDotsStayAsTheNameIsTyped) {
  struct Case {
    std::string Typed, Shown;
  };
  // The blanks in the pasted Russian line count toward the limit: its first twenty characters hold
  // five blanks, which leaves fifteen letters.
  const Case cases[] = {
      {"Anna Lee!", "AnnaLee"},
      {"Борис_2.", "Борис_2."},
      {"日本 語", "日本語"},
      {"a-b+c,d;e/f\\g", "abcdefg"},
      {"José", "José"},
      {"e\xCC\x81", "e\xCC\x81"},              // a combining accent stays with its letter
      {"x\xF0\x9F\x98\x80y", "xy"},            // an emoji goes
      {"٣٤ अ", "٣٤अ"},                         // digits and letters of other scripts
      {"   ", ""},
      {"..", ".."},
      {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst"},  // twenty characters at most
      // A paste is cut to the limit as it comes in, blanks and all; then they go.
      {"Ёжик в тумане и ещё немного", "Ёжиквтуманеиещё"},
  };
  ProfileKit kit;
  ShowCreate(kit);
  ASSERT_TRUE(kit.Create().Input().IsFocused());
  for (const auto& c : cases) {
    // Emptied for each case, or the text of the last one would use up part of the twenty
    // characters.
    kit.Create().Input().SetText("");
    kit.Type(c.Typed);
    EXPECT_EQ(kit.Create().Input().GetText(), c.Shown) << c.Typed;
  }
  // Typed key by key, blanks go as they come: twenty letters fit.
  kit.Create().Input().SetText("");
  const std::string typed = "Ёжик в тумане и ещё немного";
  for (size_t at = 0; at < typed.size();) {
    const size_t from = at;
    // Moves at past one whole code point, so each key press carries a complete character; a
    // Cyrillic letter is two bytes in UTF-8 and must not be split.
    UI::NextCodePoint(typed, at);
    kit.Type(typed.substr(from, at - from));
  }
  // The line has 22 letters without its blanks. Twenty fit, so only the last two are lost, against
  // the fifteen kept from the paste.
  EXPECT_EQ(kit.Create().Input().GetText(), "Ёжиквтуманеиещёнемно");
}

TEST(CreateProfileWindow, EmptyBlankOrTakenNamesAreOnlyLogged) {
  struct Case {
    std::string Name;
    bool Made;
  };
  // Set from code, so the filter's own work is out of the way: the checks stand on their own.
  const Case cases[] = {{"", false}, {" ", false}, {"Player", false}, {"player", true}, {"PLAYER", true}};
  for (const auto& c : cases) {
    // A new kit for each case starts again with the single profile "Player", so a profile made by
    // one case cannot make the next name a taken one.
    ProfileKit kit;
    // IsValid looks at the name alone and accepts "Player". That the name is taken is found only
    // on the click, and only for the exact case: "player" and "PLAYER" are made.
    EXPECT_EQ(CreateProfileWindow::IsValid(c.Name), !c.Name.empty() && c.Name != " ");
    ShowCreate(kit);
    kit.Create().Input().SetText(c.Name);
    // Cleared so that only messages caused by the click are counted.
    kit.World.Log->Clear();
    kit.Create().CreateProfileClick();
    EXPECT_EQ(kit.World.Log->Count("Message to error"), c.Made ? 0 : 1) << "\"" << c.Name << "\"";
    EXPECT_EQ(kit.ProfileNames().size(), c.Made ? 2u : 1u) << "\"" << c.Name << "\"";
    // Long enough for a closing window to fade out; a refused name leaves it showing so the player
    // can try another.
    kit.World.Step(20);
    EXPECT_EQ(kit.Create().IsShowing(), !c.Made) << "\"" << c.Name << "\"";
  }
}

TEST(CreateProfileWindow, CreatingSavesBeforeSuccessThenHandsOverToTheDifficultyWindow) {
  ProfileKit kit;
  kit.AddProfiles({"Anna"});
  // A chapter other than the first, so that the check on Mira's chapter below can tell a chapter
  // carried over from a fresh start.
  kit.Storage("Player").SetCurrentChapter(2);
  kit.World.Windows().Show<Game::UI::Windows::ProfileWindow::ProfileWindow>();
  kit.World.Step(10);
  kit.Tap(kit.Profiles().CreateButton().GetGameObject());
  kit.World.Step(15);
  ASSERT_TRUE(kit.Create().IsShowing());
  EXPECT_TRUE(kit.Create().CancelButton().GetGameObject().ActiveSelf()) << "opened from the list";
  EXPECT_FALSE(kit.Create().Params().IsDeleteDefaultProfile);

  kit.Type("Mira");
  // Cleared after the typing, so the list compared below holds only what creating the profile
  // fired, in order.
  kit.Heard.clear();
  kit.Tap(kit.Create().CreateButton().GetGameObject());
  EXPECT_EQ(kit.ProfileNames(), (std::vector<std::string>{"Player", "Anna", "Mira"}));
  EXPECT_EQ(kit.ActiveName(), "Mira");
  EXPECT_EQ(kit.Storage("Mira").GetCurrentChapter(), 2) << "the chapter the list was opened on";
  EXPECT_EQ(kit.Heard, (std::vector<std::string>{"profile", "chapters", "chapters", "chapters"}));
  EXPECT_EQ(kit.Create().Input().GetText(), "");
  EXPECT_TRUE(kit.Difficulty().IsShowing());
  // A profile has just been made, so the difficulty window opens without a way to cancel.
  EXPECT_FALSE(kit.Difficulty().CancelButton().GetGameObject().ActiveSelf());
  kit.World.Step(20);
  EXPECT_FALSE(kit.Create().IsShowing());
  EXPECT_FALSE(kit.Profiles().IsShowing());
  EXPECT_TRUE(kit.Create().CancelButton().GetGameObject().ActiveSelf()) << "shown again once hidden";
}

TEST(CreateProfileWindow, TheFirstLaunchHasNoCancelSavesBeforeItsCallbackAndDropsThePlayerProfile) {
  ProfileKit kit;
  bool savedFirst = false;
  auto& prefs = kit.Prefs;
  // With both flags on, the cancel button is hidden and the "Player" profile is dropped. The
  // callback looks at the folder while it runs, because a check after the key press could not tell
  // whether the save came before or after it.
  ShowCreate(kit, {true, true, [&] {
                     // What the save wrote is on disk already: a fresh reader of the folder finds it.
                     Engine::Log log;
                     Storage::FilePlayerPrefs again(kit.Folder.Path(), log);
                     savedFirst = again.Has("Anna") && !prefs.GetString("Anna").empty();
                   }});
  EXPECT_FALSE(kit.Create().CancelButton().GetGameObject().ActiveSelf());
  kit.Key(PlayerActionTypes::Reject);
  // Gives a fade-out time to end, so a window that had started to close would be caught by the
  // next check.
  kit.World.Step(20);
  EXPECT_TRUE(kit.Create().IsShowing()) << "the cancel key is ignored";
  kit.Type("Anna");
  kit.Key(PlayerActionTypes::Square);
  EXPECT_TRUE(savedFirst);
  EXPECT_EQ(kit.ProfileNames(), (std::vector<std::string>{"Anna"}));
  EXPECT_EQ(kit.ActiveName(), "Anna");
  EXPECT_TRUE(kit.Difficulty().IsShowing());
}

TEST(CreateProfileWindow, NamesAreOnlyKeysOfTheStoredPreferencesNeverPaths) {
  ProfileKit kit;
  // Saved before the listing, so the file of the preferences is already in it and a later save
  // adds nothing by itself.
  kit.Saves().Save();
  const auto files = kit.Files();
  // Both names get through the character filter, and both would mean a folder if they were ever
  // used as a path.
  for (const char* name : {".", ".."}) {
    ShowCreate(kit);
    kit.Type(name);
    ASSERT_EQ(kit.Create().Input().GetText(), name);
    kit.Create().CreateProfileClick();
    // Each creation opens the difficulty window, which has to be out of the way before the next
    // round shows the create window again.
    kit.World.Windows().Hide(kit.Difficulty());
    kit.World.Step(20);
  }
  EXPECT_EQ(kit.ProfileNames(), (std::vector<std::string>{"Player", ".", ".."}));
  // Different chapters make the two stored strings differ, so profiles sharing one storage would
  // fail the last check.
  kit.Storage(".").SetCurrentChapter(1);
  kit.Storage("..").SetCurrentChapter(2);
  kit.Saves().Save();
  EXPECT_EQ(kit.Files(), files) << "no file or folder of the profiles' names";
  // Read back by a fresh reader of the folder, each profile keeps its own storage.
  Engine::Log log;
  Storage::FilePlayerPrefs again(kit.Folder.Path(), log);
  EXPECT_TRUE(again.Has("."));
  EXPECT_TRUE(again.Has(".."));
  EXPECT_NE(again.GetString("."), again.GetString(".."));
}
