// The menu's chapter button and the cover area beside it over the real saves and level records: the
// chapter press (first press on the device, closed chapters, the level the map opens on), the
// greyed caption of a closed chapter, and the gamepad's Accept.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "map/Chapters/UIChapterButton.h"
#include "tests/map/ChaptersKit.h"

using Game::Managers::GameManager::GameState;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Buttons::UIChapterButton;
using Game::UI::Buttons::UIChapterContainerButton;
using MapTest::ChaptersKit;

namespace {

struct ChapterButtonKit : ChaptersKit {
  Engine::GameObject* Object = nullptr;
  UI::Text* Text = nullptr;

  // The button and its caption are handed over before Construct, which finishes the set-up.
  // Records, chapter and edition settings that should count at build have to be stored before this
  // call, and Object, Text and Button() are usable only after it.
  UIChapterButton& Build() {
    Object = &ButtonObject("ChapterButton");
    Text = &Caption(*Object);
    auto& button = Object->Add<UIChapterButton>(*Core.tweens);
    button.ChapterButton = Engine::Handle<UI::Button>(Object->Get<UI::Button>());
    button.ChapterText = Engine::Handle<UI::Text>(Text);
    button.Construct(Services());
    return button;
  }
  UI::Button& Button() { return *Object->Get<UI::Button>(); }
};

}  // namespace

// Each row stores some progress, builds the button, presses it and looks at the level the map
// would open on. A chapter under way gives the next level, so 20 recorded levels give level 20,
// while a finished one gives its first, so 30 give level 15 in chapter 1.
TEST(UIChapterButton, ThePressOpensTheChaptersMapOnTheLevelItsProgressGives) {
  struct Case {
    const char* Why;
    int MainLevels;              // levels 0 .. MainLevels - 1 recorded
    std::vector<int> BonusLevels;  // recorded as well
    // Kept apart from the chapter at the press because the bonus levels are counted when the
    // button is built. Rows 58 + {60, 61} hold 60 records: built in chapter 0 the two are taken
    // off, 58 remain and chapter 4 stays closed; built in chapter 4 all 60 count and it opens on
    // level 64.
    int ChapterAtBuild;
    int ChapterAtPress;
    bool DevMode;
    int MaxLevel, ChapterCount;
    std::optional<int> Level;  // stored after the press; none: the map does not open
    bool LevelUnchanged = false;
  };
  // No row that stores a level of its own arrives at 7, so finding 7 afterwards means that the
  // press left the level alone.
  const int before = 7;  // the stored current level before the press
  const Case cases[] = {
      {"chapter 1 under way", 20, {}, 1, 1, false, 78, 5, 20},
      {"chapter 1 done", 30, {}, 1, 1, false, 78, 5, 15},
      {"chapter 2 closed at 20 levels", 20, {}, 2, 2, false, 78, 5, std::nullopt},
      {"chapter 2 opened early in developer mode", 20, {}, 2, 2, true, 78, 5, 30},
      {"chapter 0 with nothing played", 0, {}, 0, 0, false, 78, 5, 0},
      {"the late chapter opens on its first level", 0, {}, 4, 4, true, 78, 5, 64},
      {"the four-chapter edition's late chapter is chapter 3", 0, {}, 3, 3, true, 64, 4, 49},
      {"one short of the chapter in developer mode keeps the level", 44, {}, 3, 3, true, 78, 5, before, true},
      {"bonus levels counted at build lower the progress", 58, {60, 61}, 0, 4, false, 78, 5, std::nullopt},
      {"built in the bonus chapter the bonus levels count", 58, {60, 61}, 4, 4, false, 78, 5, 64},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    ChapterButtonKit kit;
    kit.States.Settings.MaxLevel = test.MaxLevel;
    kit.States.Settings.ChapterCount = test.ChapterCount;
    // Without the device's mark the press would lead to the comics and not to the map.
    kit.Saves->GetCommonStorage().SetFirstEvent();
    // Both ends of Complete are included, so n levels are 0 to n - 1. With no levels the range
    // would end at -1, hence the condition.
    if (test.MainLevels > 0) kit.Complete(0, test.MainLevels - 1);
    for (int level : test.BonusLevels) kit.Complete(level, level);
    kit.SetDevMode(test.DevMode);
    kit.Profile().SetCurrentLevel(before);
    kit.Profile().SetCurrentChapter(test.ChapterAtBuild);
    auto& button = kit.Build();
    // Changed between the build and the press on purpose: the press goes by the chapter stored
    // now, the count of bonus levels by the one stored at Build.
    kit.Profile().SetCurrentChapter(test.ChapterAtPress);
    button.OnChapterButton();
    // A closed chapter must ask for no screen and must not touch the stored level either.
    if (!test.Level) {
      EXPECT_TRUE(kit.States.Requests.empty());
      EXPECT_EQ(kit.Profile().GetCurrentLevel(), before);
      continue;
    }
    EXPECT_EQ(kit.States.Requests, std::vector<GameState>{GameState::Map});
    EXPECT_EQ(kit.Profile().GetCurrentLevel(), *test.Level);
    EXPECT_EQ(kit.Profile().GetCurrentChapter(), test.ChapterAtPress);
  }
}

TEST(UIChapterButton, TheFirstPressOnTheDevicePlaysTheComicsAndMarksBothStorages) {
  ChapterButtonKit kit;
  auto& button = kit.Build();
  // The test means something only on a device that was never marked, so that is asserted before
  // the press.
  ASSERT_FALSE(kit.Saves->GetCommonStorage().GetFirstEvent());
  kit.Button().Click();
  EXPECT_EQ(kit.States.Requests, std::vector<GameState>{GameState::Comics});
  EXPECT_TRUE(kit.Saves->GetCommonStorage().GetFirstEvent());
  EXPECT_TRUE(kit.Profile().GetFirstEvent());
  EXPECT_EQ(kit.Profile().GetCurrentChapter(), 0);
  EXPECT_EQ(kit.Sounds.size(), 1u) << "the click sound after the action";

  // The first press has set the mark, so the same button now leads to the map, on level 0 as
  // nothing has been played.
  button.OnChapterButton();
  EXPECT_EQ(kit.States.Requests, (std::vector<GameState>{GameState::Comics, GameState::Map}));
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 0);

  // Another profile on the same device goes straight to the map: the mark is the device's.
  ChapterButtonKit other;
  // Only the common storage is marked here and the profile's own flag is left alone, so the map
  // opens only if the press asks the device's mark.
  other.Saves->GetCommonStorage().SetFirstEvent();
  other.Build().OnChapterButton();
  EXPECT_EQ(other.States.Requests, std::vector<GameState>{GameState::Map});
}

TEST(UIChapterButton, AClosedChapterGreysTheCaptionAndKillsTheButtonUntilItOpens) {
  ChapterButtonKit kit;
  // Levels 0 to 14 are the 15 that open chapter 1; chapter 2 would need 30.
  kit.Complete(0, 14);
  auto& button = kit.Build();
  EXPECT_EQ(kit.Text->GetText(), "Chapter");
  EXPECT_TRUE(kit.Button().Interactable());
  EXPECT_TRUE(button.IsChapterUnlocked(1));
  EXPECT_FALSE(button.IsChapterUnlocked(2));

  using Game::Managers::GameManager::Signals::ChapterUpdatedSignal;
  using Game::Managers::GameManager::Signals::ESwitchChapterMode;
  // The stored chapter is still 0, which is open, so the button can go dead only by the chapter
  // the signal carries.
  kit.Bus.Fire(ChapterUpdatedSignal{2, ESwitchChapterMode::Forward});
  EXPECT_FALSE(kit.Button().Interactable());
  // The button is dead at once but the colour is animated: after two steps it is on its way, after
  // four it has arrived at exactly the grey.
  kit.Step(2);
  EXPECT_NE(kit.Text->GetColor(), Engine::Color::White()) << "the grey comes over 0.1 s";
  kit.Step(2);
  EXPECT_EQ(kit.Text->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 0.6f}));

  // Developer mode opens the stored chapter's button again; the stored chapter is 0 here.
  kit.Profile().SetCurrentChapter(2);
  kit.SetDevMode(true);
  EXPECT_TRUE(kit.Button().Interactable());
  kit.Step(4);
  EXPECT_EQ(kit.Text->GetColor(), Engine::Color::White());
  kit.SetDevMode(false);
  EXPECT_FALSE(kit.Button().Interactable());

  // A destroyed button hears nothing more.
  button.Dispose();
  // Chapter 0 is open, so a button that still listened would come alive again. Staying dead shows
  // that Dispose ended its listening.
  kit.Bus.Fire(ChapterUpdatedSignal{0, ESwitchChapterMode::Backward});
  EXPECT_FALSE(kit.Button().Interactable());
}

// An open window can be reported in two ways, by the key's own flag and by the window manager's
// list, and either is enough to stop the press. The sounds are counted along with the requests, so
// an ignored key must be silent too.
TEST(UIChapterButton, AcceptPressesItOnlyWhileNoWindowIsOpen) {
  struct Case {
    const char* Why;
    PlayerActionTypes Key;
    bool WindowOpen;  // as the key reports it
    bool WindowListed;  // as the window manager does
    bool Presses;
    bool PutAway = false;  // the button's object switched off
  };
  const Case cases[] = {
      {"Accept", PlayerActionTypes::Accept, false, false, true},
      {"a window open", PlayerActionTypes::Accept, true, true, false},
      {"a window listed open, the key unaware (no pad attached)", PlayerActionTypes::Accept, false, true, false},
      {"Reject", PlayerActionTypes::Reject, false, false, false},
      {"a bumper", PlayerActionTypes::RightBumper, false, false, false},
      {"the button put away", PlayerActionTypes::Accept, false, false, false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    ChapterButtonKit kit;
    kit.Saves->GetCommonStorage().SetFirstEvent();
    kit.Build();
    kit.Windows.Open = test.WindowListed;
    // Switched off only after Build, so the button is already listening when its object is put
    // away; the key reaches it and has to be turned down.
    kit.Object->SetActive(!test.PutAway);
    kit.Key(test.Key, test.WindowOpen);
    EXPECT_EQ(kit.States.Requests.size(), test.Presses ? 1u : 0u);
    EXPECT_EQ(kit.Sounds.size(), test.Presses ? 1u : 0u);
  }
}

TEST(UIChapterContainerButton, TheCoverAreaPressesAsTheChapterButtonDoes) {
  ChaptersKit kit;
  kit.Saves->GetCommonStorage().SetFirstEvent();
  kit.Complete(0, 19);
  // A bonus level on top of the 20 main ones, so 21 are recorded in all. It is stored before
  // Construct, as is chapter 1, so that the area counts it.
  kit.Complete(60, 60);
  kit.Profile().SetCurrentChapter(1);
  auto& object = kit.ButtonObject("Covers");
  auto& area = object.Add<UIChapterContainerButton>();
  area.Construct(kit.Services());
  EXPECT_EQ(area.CompletedBonusLevelsCount(), 1);
  object.Get<UI::Button>()->Click();
  EXPECT_EQ(kit.States.Requests, std::vector<GameState>{GameState::Map});
  // 21 records less the one bonus level give 20; a count that took the bonus level in would come
  // to 21.
  EXPECT_EQ(kit.Profile().GetCurrentLevel(), 20);
  EXPECT_EQ(kit.Sounds.size(), 1u);

  kit.Profile().SetCurrentChapter(2);
  // The same area is pressed again after the stored chapter has changed, so it must read the
  // chapter afresh. The count stays at the one request made by the click above.
  area.OnChapterButton();
  EXPECT_EQ(kit.States.Requests.size(), 1u) << "chapter 2 is closed at 20 levels";
}
