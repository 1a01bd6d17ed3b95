// The map's level stands over the packaged game's real saves, level records, icon locator and pack
// check: their pictures, their labels, and what a tap on them does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "map/LevelButton/UILevelButton.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/map/MapStandsKit.h"

using Game::Managers::GameManager::GameState;
using Game::Managers::LevelSettingsManager::ELevelType;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using Game::UI::LevelButton::UILevelButton;
using MapTest::MapKit;

namespace {

// Checks the level stands of the map: their pictures and labels, how one becomes selected, and
// when a second tap or the Accept key launches the level. MakeStand wires a stand without starting
// it, and BuildStands constructs the whole set before initializing it, since the stand of the
// stored level announces itself and the others have to hear that. Records and selection go into
// the kit before the stands are built. After that the tests act through clicks and bus signals and
// compare pictures, storage and state requests.
struct Stand {
  MapKit::StandParts Parts;
  UILevelButton* Button = nullptr;
};

// A level stand on an object of its own, wired as the scenes wire it, not yet constructed.
Stand MakeStand(MapKit& kit, int level, float x = 0, Engine::GameObject* parent = nullptr) {
  Stand s;
  s.Parts = kit.Parts("Level" + std::to_string(level), x, parent);
  s.Button = &s.Parts.Object->Add<UILevelButton>();
  // Level and the handles are filled in before Construct, which already writes the label through
  // Number.
  s.Button->Level = level;
  s.Button->Button = Engine::Handle<UI::Button>(s.Parts.Button);
  s.Button->Current = Engine::Handle<UI::Image>(s.Parts.Current);
  s.Button->Enable = Engine::Handle<UI::Image>(s.Parts.Enable);
  s.Button->Hero = Engine::Handle<UI::Image>(s.Parts.Hero);
  s.Button->Number = Engine::Handle<UI::Text>(s.Parts.Number);
  return s;
}

// Stands for `levels`, every Construct before any Initialize, as a map scene builds them.
std::vector<Stand> BuildStands(MapKit& kit, const std::vector<int>& levels) {
  std::vector<Stand> stands;
  for (int level : levels) stands.push_back(MakeStand(kit, level));
  for (auto& s : stands) s.Button->Construct(kit.Services());
  // A separate loop, so that the last stand is constructed before the first Initialize runs. In
  // one shared loop, a selected stand at the front would announce itself to stands that are not
  // yet constructed.
  for (auto& s : stands) s.Button->Initialize();
  return stands;
}

}  // namespace

TEST(UILevelButton, PicturesFollowTheRecordTheStarsAndTheJigsawPiece) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  // Levels 0..3 done with 1, 2, 3 and no stars: level 4 is the next to play, level 5 is closed.
  kit.Complete(0, 0, 1);
  kit.Complete(1, 1, 2);
  kit.Complete(2, 2, 3);
  kit.Complete(3, 3, 0);
  // Levels 1 and 4 have their piece found: one is completed and one merely open, so the mark is
  // checked on both kinds of picture.
  kit.Puzzles.Pieces = {1, 4};
  kit.Select(0, 4);
  auto stands = BuildStands(kit, {0, 1, 2, 3, 4, 5});
  kit.World->Step();

  // Idle is the sprite of the Enable image. Two stars and a found piece give Star2_puzzle for
  // level 1; level 3, done without stars, looks like an open unplayed stand. The levels are built
  // in order from 0, so Level also serves as the index into stands.
  struct Case {
    int Level;
    const char* Idle;
  } cases[] = {
      {0, "Star1"}, {1, "Star2_puzzle"}, {2, "Star3"}, {3, "Stand"}, {4, "Stand_puzzle"}, {5, "Question"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level);
    // This holds for level 4 too, although its Enable image is hidden while the stand is selected:
    // the sprite is set either way.
    EXPECT_EQ(MapKit::SpriteName(*stands[c.Level].Parts.Enable), c.Idle);
  }
  // The selected stand lights up, with the piece's mark when its piece is found, and shows the marker.
  EXPECT_EQ(MapKit::SpriteName(*stands[4].Parts.Current), "Stand_Light_Puzzle");
  EXPECT_TRUE(MapKit::Shown(stands[4].Parts.Current));
  EXPECT_TRUE(MapKit::Shown(stands[4].Parts.Hero));
  EXPECT_FALSE(MapKit::Shown(stands[4].Parts.Enable));
  for (int level : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(MapKit::Shown(stands[level].Parts.Current));
    EXPECT_FALSE(MapKit::Shown(stands[level].Parts.Hero));
    EXPECT_TRUE(MapKit::Shown(stands[level].Parts.Enable));
  }

  // Level 2 has three stars but no piece, and its lit picture is plain Stand_Light, so stars do
  // not show on a selected stand. No world step comes in between: the pictures change within the
  // click.
  stands[2].Parts.Button->Click();
  EXPECT_EQ(MapKit::SpriteName(*stands[2].Parts.Current), "Stand_Light");
  EXPECT_TRUE(MapKit::Shown(stands[2].Parts.Current));
  EXPECT_TRUE(MapKit::Shown(stands[4].Parts.Enable));
}

TEST(UILevelButton, TheStandOfTheStoredLevelSelectsItselfOnceEveryStandIsBuilt) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  // Levels 0 to 2 are done, so level 3 is open as the next to play and level 4 is closed.
  kit.Complete(0, 2);
  kit.Select(0, 3);
  std::vector<int> heard;
  // Listening starts before the stands are built, because the selection is announced while they
  // are being built.
  auto listening = kit.Bus().Subscribe<LevelSettingsUpdatedSignal>([&](const LevelSettingsUpdatedSignal& s) { heard.push_back(s.Level); });
  // The selected stand comes first, the others after it: they still hear the selection.
  auto stands = BuildStands(kit, {3, 0, 1, 2, 4});
  EXPECT_EQ(heard, std::vector<int>({3}));
  EXPECT_TRUE(MapKit::Shown(stands[0].Parts.Current));
  for (size_t i = 1; i < stands.size(); ++i) EXPECT_TRUE(MapKit::Shown(stands[i].Parts.Current) == false) << i;
  EXPECT_TRUE(stands[0].Button->IsActive());
  EXPECT_FALSE(stands[4].Button->IsActive());

  // A stored level that is not open yet selects nothing.
  heard.clear();
  // Select has to store the level without firing a signal, or the empty list expected below would
  // not hold.
  kit.Select(0, 4);
  auto more = BuildStands(kit, {4});
  EXPECT_TRUE(heard.empty());
}

TEST(UILevelButton, ATapSelectsAnOpenStandLaunchesTheSelectedOneAndIgnoresAClosedOne) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Select(0, 0);
  // Starts from a value other than Current, so the check at the end proves that launching wrote
  // it.
  kit.Storage().SetTypeLevel(ELevelType::Previous);
  std::vector<bool> playButton;
  auto listening = kit.Bus().Subscribe<Game::UI::Windows::Signals::EnablePlayButtonSignal>(
      [&](const Game::UI::Windows::Signals::EnablePlayButtonSignal& s) { playButton.push_back(s.Flag); });
  auto stands = BuildStands(kit, {0, 1});

  stands[1].Parts.Button->Click();  // level 1 is closed on a fresh profile
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 0);
  EXPECT_TRUE(kit.States.Requested.empty());
  EXPECT_TRUE(MapKit::Shown(stands[0].Parts.Current));

  // The stands are not rebuilt after this record is added, so the next tap has to work out anew
  // whether level 1 is open.
  kit.Complete(0, 0);
  stands[1].Parts.Button->Click();  // now open: selected, not launched
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 1);
  EXPECT_TRUE(kit.States.Requested.empty());
  EXPECT_TRUE(MapKit::Shown(stands[1].Parts.Current));
  EXPECT_FALSE(MapKit::Shown(stands[0].Parts.Current));

  // Level 1 is selected at this point, so this click just moves the selection back to level 0.
  stands[0].Parts.Button->Click();
  stands[0].Parts.Button->Click();  // selected, so launched; level 0 is in the packaged pack
  EXPECT_EQ(kit.States.Requested, std::vector<GameState>({GameState::LevelLoading}));
  EXPECT_EQ(kit.Storage().GetTypeLevel(), ELevelType::Current);
  // The listener was there before the stands, so a single false means that neither building,
  // selecting nor the tap on the closed stand sent this signal.
  EXPECT_EQ(playButton, std::vector<bool>({false}));
}

TEST(UILevelButton, ASelectedStandWhoseLevelNoPackOnTheDeviceHoldsExplainsInsteadOfLoading) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  // Offline, with every level before it done: level 45 is open but lies in no pack the device has.
  kit.Complete(0, 44);
  kit.Select(3, 45);
  std::vector<bool> playButton;
  auto listening = kit.Bus().Subscribe<Game::UI::Windows::Signals::EnablePlayButtonSignal>(
      [&](const Game::UI::Windows::Signals::EnablePlayButtonSignal& s) { playButton.push_back(s.Flag); });
  auto stands = BuildStands(kit, {45});
  // The stand has to be selected already, otherwise the tap below would select it and never reach
  // the pack check.
  ASSERT_TRUE(MapKit::Shown(stands[0].Parts.Current));

  stands[0].Parts.Button->Click();
  // The step gives the window manager a chance to open the window before it is looked for.
  kit.World->Step();
  EXPECT_TRUE(kit.States.Requested.empty());
  // The launch in the test above sent false here; a level that cannot load must leave the play
  // button as it was.
  EXPECT_TRUE(playButton.empty());
  EXPECT_FALSE(kit.World->Windows().OpenedWindows.empty()) << "the player is told why the level does not start";
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 45);
}

TEST(UILevelButton, AcceptLaunchesOnlyTheSelectedStandWithNoWindowAndNoComicsSelected) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Complete(0, 1);
  kit.Select(0, 1);
  auto stands = BuildStands(kit, {0, 1});
  using Game::Managers::InputManager::Signals::InputKeyDownSignal;
  using Game::Managers::GamepadInputManager::PlayerActionTypes;
  struct Case {
    const char* Why;
    PlayerActionTypes Key;
    bool WindowOpen;
    // -1 means that no comics is selected. Comics 0 is a real selection, so it blocks the launch
    // like a higher number would.
    int Comics;
    bool Launches;
  } cases[] = {
      {"another key", PlayerActionTypes::Reject, false, -1, false},
      {"a window is open", PlayerActionTypes::Accept, true, -1, false},
      {"a comics stand is selected", PlayerActionTypes::Accept, false, 0, false},
      {"Accept on the selection", PlayerActionTypes::Accept, false, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    kit.States.Requested.clear();
    kit.Storage().SetCurrentComics(c.Comics);
    kit.Bus().Fire(InputKeyDownSignal{c.Key, c.WindowOpen});
    // Level 0 is open as well and its stand hears the same key, so a count of one shows that the
    // unselected stand kept out.
    EXPECT_EQ(kit.States.Requested.size(), c.Launches ? 1u : 0u);
  }
}

TEST(UILevelButton, LabelsCountTheChapterAndTheLevelInsideItFromOne) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  // Up to chapter 3 the position is level - 15 * chapter + 1: 59 - 45 + 1 = 15 gives 4.15. Chapter
  // 4 counts from level 64 and not from 60, so 70 - 64 + 1 = 7 gives 5.7.
  struct Case {
    int Chapter, Level;
    const char* Label;
  } cases[] = {{0, 0, "1.1"}, {0, 7, "1.8"}, {3, 59, "4.15"}, {4, 64, "5.1"}, {4, 70, "5.7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    kit.Select(c.Chapter, c.Chapter * 15);
    auto stand = MakeStand(kit, c.Level);
    // Construct alone is enough for the label, so Initialize is left out.
    stand.Button->Construct(kit.Services());
    EXPECT_EQ(stand.Parts.Number->GetText(), c.Label);
  }
}

TEST(UILevelButton, SelectingAStandScrollsTheStripToBringItToTheMiddle) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  // Opens all four stands, so that the tap on level 3 selects it instead of being ignored.
  kit.Complete(0, 5);
  kit.Select(0, 0);
  auto& strip = kit.Objects().Create("Strip");
  strip.Add<UI::RectTransform>();
  auto& scroll = strip.Add<Game::UI::LevelButton::UIScrollContent>(*kit.World->tweens);
  auto& content = kit.Objects().Create("Content");
  content.SetParent(&strip);
  auto& rect = content.Add<UI::RectTransform>();
  rect.SetSizeDelta({1000, 300});
  scroll.Content = Engine::Handle<UI::RectTransform>(&rect);
  std::vector<Stand> stands;
  // The stands sit at x = -300, -100, 100 and 300 inside the content.
  for (int level = 0; level < 4; ++level) stands.push_back(MakeStand(kit, level, -300.0f + 200.0f * level, &content));
  for (auto& s : stands) s.Button->Construct(kit.Services(&scroll));
  for (auto& s : stands) s.Button->Initialize();
  // Lets the scroll finish before the position is read. The content moves by the negative of the
  // stand's x: level 0 at -300 puts it at 300.
  kit.World->Step(20);
  EXPECT_NEAR(rect.AnchoredPosition().x, 300, 0.01);

  stands[3].Parts.Button->Click();  // at x = 300
  kit.World->Step(20);
  EXPECT_NEAR(rect.AnchoredPosition().x, -300, 0.01);
}
