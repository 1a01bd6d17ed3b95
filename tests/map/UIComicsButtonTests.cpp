// The map's comics stands: which are open, how they show the selection, and what a tap plays.
#include <gtest/gtest.h>

#include <string>

#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "map/LevelButton/UIComicsButton.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/map/MapStandsKit.h"

using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using Game::UI::LevelButton::UIComicsButton;
using MapTest::MapKit;

namespace {

// Checks the comics stands of the map: when they open, which picture they show, and when a tap or
// the Accept key starts their comics. MakeComics wires a stand to the kit's parts and runs
// Construct and Initialize at once, so records, selection and developer mode that should count at
// creation are set beforehand. Later changes go into the storage first and are then announced on
// the bus, where the stands react. The pointers in ComicsStand refer to objects created through
// the kit, so a stand must not be used after its kit is gone.
struct ComicsStand {
  MapKit::StandParts Parts;
  UIComicsButton* Button = nullptr;
};

ComicsStand MakeComics(MapKit& kit, int comics) {
  ComicsStand c;
  c.Parts = kit.Parts("Comics" + std::to_string(comics));
  c.Button = &c.Parts.Object->Add<UIComicsButton>();
  c.Button->Comics = comics;
  c.Button->_button = Engine::Handle<UI::Button>(c.Parts.Button);
  c.Button->_image = Engine::Handle<UI::Image>(c.Parts.Enable);
  c.Button->_lockImage = Engine::Handle<UI::Image>(c.Parts.Lock);
  c.Button->_current = Engine::Handle<UI::Image>(c.Parts.Current);
  c.Button->_hero = Engine::Handle<UI::Image>(c.Parts.Hero);
  c.Button->_number = Engine::Handle<UI::Text>(c.Parts.Number);
  // The number and the picture handles are in place before Construct, and Initialize follows it;
  // the tests read the stand's pictures straight after this function returns.
  c.Button->Construct(kit.Services());
  c.Button->Initialize();
  return c;
}

}  // namespace

TEST(UIComicsButton, ComicsFourOpensWithTheMainLevelsAndComicsSixPastTheLastLevel) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  const auto& s = kit.Settings();
  // The steps run in ascending order on one profile, and CompleteUpTo is inclusive. MaxLevel - 1
  // therefore gives MaxLevel records, which is not enough for comics 6; it takes one record more.
  struct Step {
    const char* Why;
    int CompleteUpTo;  // levels 0..this recorded (-1: none)
    bool Four, Six;
  } steps[] = {
      {"fresh profile", -1, false, false},
      {"one main level short", s.FirstBonusLevel - 2, false, false},
      {"every main level", s.FirstBonusLevel - 1, true, false},
      {"as many levels as the highest level", s.MaxLevel - 1, true, false},
      {"more levels than the highest level", s.MaxLevel, true, true},
  };
  // Selecting an ordinary level keeps the comics stands unlit, so the picture checks below depend
  // on open or locked alone.
  kit.Select(3, 45);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Why);
    if (step.CompleteUpTo >= 0) kit.Complete(0, step.CompleteUpTo);
    // New stands are made for every step, so the result reflects the records present at creation
    // and not a refresh of older stands.
    auto zero = MakeComics(kit, 0);
    auto four = MakeComics(kit, 4);
    auto six = MakeComics(kit, 6);
    EXPECT_TRUE(zero.Button->IsOpen());
    EXPECT_EQ(four.Button->IsOpen(), step.Four);
    EXPECT_EQ(six.Button->IsOpen(), step.Six);
    for (const ComicsStand* c : {&zero, &four, &six}) {
      const bool open = c->Button->IsOpen();
      EXPECT_EQ(MapKit::Shown(c->Parts.Enable), open);
      EXPECT_EQ(MapKit::Shown(c->Parts.Lock), !open);
      EXPECT_EQ(c->Parts.Button->Interactable(), open);
      EXPECT_FALSE(MapKit::Shown(c->Parts.Current));
      EXPECT_FALSE(c->Button->IsActive());
    }
    // The label counts from one, so comics 4 reads 5.
    EXPECT_EQ(four.Parts.Number->GetText(), "5");
  }
}

TEST(UIComicsButton, DeveloperModeOpensEveryComicsStand) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  if (!MapTest::SetDevMode(kit.DevMode, true)) GTEST_SKIP() << "this build has no developer mode switch";
  // The profile has no records, with which both stands are closed in the test above, so developer
  // mode alone opens them.
  EXPECT_TRUE(MakeComics(kit, 4).Button->IsOpen());
  EXPECT_TRUE(MakeComics(kit, 6).Button->IsOpen());
}

TEST(UIComicsButton, OnlyTheSelectedComicsStandLightsUpWhileTheSelectionIsOutsideTheLevels) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Select(1, 15);
  auto one = MakeComics(kit, 1);
  auto other = MakeComics(kit, 2);

  kit.Storage().SetCurrentComics(1);
  // Level 14 is one below chapter 1's first level, 15, which puts the selection outside the
  // levels. The signal carries just the level, so the comics number must be in storage before it
  // is fired.
  kit.Storage().SetCurrentLevel(14);
  kit.Bus().Fire(LevelSettingsUpdatedSignal{14});
  EXPECT_TRUE(MapKit::Shown(one.Parts.Current));
  EXPECT_TRUE(MapKit::Shown(one.Parts.Hero));
  EXPECT_FALSE(MapKit::Shown(one.Parts.Enable));
  EXPECT_FALSE(MapKit::Shown(other.Parts.Current));
  EXPECT_TRUE(MapKit::Shown(other.Parts.Enable));

  // The stored level stays at 14 here; what changes is the comics number, with -1 for none, and
  // the level in the signal.
  kit.Storage().SetCurrentComics(-1);
  kit.Bus().Fire(LevelSettingsUpdatedSignal{15});
  EXPECT_FALSE(MapKit::Shown(one.Parts.Current));
  EXPECT_FALSE(MapKit::Shown(one.Parts.Hero));
  EXPECT_TRUE(MapKit::Shown(one.Parts.Enable));
}

TEST(UIComicsButton, InsideTheChapterMeansPastItsStartAndForTheLastTwoChaptersShortOfTheirComicsPositions) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  const auto& s = kit.Settings();
  // Level 44 is outside chapter 3, which starts at 45. The last two chapters meet at
  // LastBonusLevel: that level is inside chapter 3 and outside chapter 4, and the next one is the
  // reverse.
  struct Case {
    int Chapter, Level;
    bool Inside;
  } cases[] = {
      {0, -1, false},
      {0, 0, true},
      {3, 44, false},
      {3, s.LastBonusLevel, true},
      {3, s.LastBonusLevel + 1, false},
      {4, s.LastBonusLevel, false},
      {4, s.LastBonusLevel + 1, true},
      {4, s.YurnBonusLevel + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Chapter) + ":" + std::to_string(c.Level));
    // Comics 5 is the selected comics in every case, so whether its stand lights up depends on the
    // chapter and level alone.
    kit.Select(c.Chapter, c.Level, 5);
    auto stand = MakeComics(kit, 5);
    kit.Bus().Fire(LevelSettingsUpdatedSignal{c.Level});
    EXPECT_EQ(MapKit::Shown(stand.Parts.Current), !c.Inside);
  }
}

TEST(UIComicsButton, ATapPlaysTheComicsFromTheChaptersFirstLevel) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Select(2, 33);
  auto stand = MakeComics(kit, 2);
  stand.Parts.Button->Click();
  EXPECT_EQ(kit.Storage().GetCurrentComics(), 2);
  // Chapter 2 starts at 15 * 2 = 30, so the earlier selection of 33 is replaced.
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 30);
  EXPECT_EQ(kit.States.Requested, std::vector<GameState>({GameState::Comics}));
}

TEST(UIComicsButton, AcceptPlaysOnlyTheSelectedOpenComics) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  // Level 64 lies outside chapter 3, so a comics stand can hold the selection, here number 4,
  // which is locked without records.
  kit.Select(3, 64, 4);
  auto locked = MakeComics(kit, 4);
  auto open = MakeComics(kit, 3);
  ASSERT_TRUE(open.Button->IsOpen());
  using Game::Managers::InputManager::Signals::InputKeyDownSignal;
  using Game::Managers::GamepadInputManager::PlayerActionTypes;
  ASSERT_FALSE(locked.Button->IsOpen());
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::Accept, false});
  EXPECT_TRUE(kit.States.Requested.empty()) << "a locked comics does not play";

  // No level signal follows this write, so the stand has to read the selected comics when the key
  // arrives.
  kit.Storage().SetCurrentComics(3);
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::Accept, true});
  EXPECT_TRUE(kit.States.Requested.empty()) << "not while a window is open";
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::Accept, false});
  // Both stands hear the same key and two earlier presses were ignored, so exactly one request may
  // be present.
  EXPECT_EQ(kit.States.Requested, std::vector<GameState>({GameState::Comics}));
  EXPECT_EQ(kit.Storage().GetCurrentComics(), 3);
}
