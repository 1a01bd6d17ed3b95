// The gamepad's walk along the map over the real saves and level records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "map/LevelButton/UILevelSwitch.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/map/MapStandsKit.h"

using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::InputManager::Signals::InputKeyDownSignal;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using Game::UI::Buttons::UILevelSwitch;
using MapTest::MapKit;

// Sends gamepad signals to the walk along the map and checks the level and comics it stores and
// the level signal it fires. The walk reads the selection from storage, so a test selects a
// position through the kit, constructs the walk and then fires keys on the bus. A comics stand is
// reached by storing a level just outside the chapter together with a comics number. Attaching a
// gamepad also recounts the completed bonus levels and drops a comics selection that does not fit
// the stored level.
TEST(UILevelSwitch, LeftAndRightWalkFromStandToStand) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  // Levels 0..17 done: P = 18 everywhere below.
  kit.Complete(0, 17);
  const int B = kit.Settings().LastBonusLevel;
  // -1 cannot serve as the marker, because it is a real stored level: the position left of level
  // 0, where comics 0 is selected.
  constexpr int Unchanged = -2;  // the stored level the case began with
  // With levels 0 to 17 done, 18 is the last open level, so 16 to 17 works and 18 to 19 does not.
  // Chapter 0's bonus stand is level 60, reached from 14 once the jigsaw is complete. Signal is
  // separate from movement: staying on 14 or 60 still fires, while going left of comics 5 clears
  // the comics without a signal.
  struct Case {
    const char* Why;
    int Chapter, Level, Comics;
    bool Jigsaw;
    PlayerActionTypes Key;
    bool WindowOpen;
    int ExpectLevel, ExpectComics;
    bool Signal;
  } cases[] = {
      {"left of the first level: the chapter's comics", 0, 0, -1, false, PlayerActionTypes::Left, false, -1, 0, true},
      {"right of the comics: the first level", 0, -1, 0, false, PlayerActionTypes::Right, false, 0, -1, true},
      {"right onto a level not yet open", 1, 18, -1, false, PlayerActionTypes::Right, false, Unchanged, -1, false},
      {"right onto an open level", 1, 16, -1, false, PlayerActionTypes::Right, false, 17, -1, true},
      {"right of the last level, jigsaw done: the bonus stand", 0, 14, -1, true, PlayerActionTypes::Right, false, 60, -1, true},
      {"right of the bonus stand stays on it", 0, 60, -1, true, PlayerActionTypes::Right, false, 60, -1, true},
      {"left of the bonus stand: the last level", 0, 60, -1, true, PlayerActionTypes::Left, false, 14, -1, true},
      {"right of the last level, jigsaw not done: stays", 0, 14, -1, false, PlayerActionTypes::Right, false, 14, -1, true},
      {"right of chapter 3's bonus stand: comics 4", 3, B, -1, false, PlayerActionTypes::Right, false, B + 1, 4, true},
      {"left of chapter 4's first level: comics 5", 4, B + 1, -1, false, PlayerActionTypes::Left, false, B, 5, true},
      {"left of comics 5: nothing, and no comics", 4, B, 5, false, PlayerActionTypes::Left, false, Unchanged, -1, false},
      {"a window open: the selection again", 0, 5, -1, false, PlayerActionTypes::Left, true, 5, -1, true},
      {"other keys are not the walk's", 0, 5, 0, false, PlayerActionTypes::Accept, false, 5, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    // The kit is shared by the cases, so a chapter completed for an earlier one must not carry
    // over.
    kit.Puzzles.CompletedChapters.clear();
    if (c.Jigsaw) kit.Puzzles.CompletedChapters = {c.Chapter};
    kit.Select(c.Chapter, c.Level, c.Comics);
    auto& object = kit.Objects().Create("LevelSwitch");
    auto& walk = object.Add<UILevelSwitch>();
    walk.Construct(kit.Services());
    // Declared before the subscription, so it is destroyed after it; the callback writes into this
    // list. Subscribing after Construct limits the list to what the key press causes.
    std::vector<int> heard;
    auto listening =
        kit.Bus().Subscribe<LevelSettingsUpdatedSignal>([&](const LevelSettingsUpdatedSignal& s) { heard.push_back(s.Level); });
    kit.Bus().Fire(InputKeyDownSignal{c.Key, c.WindowOpen});
    const int expected = c.ExpectLevel == Unchanged ? c.Level : c.ExpectLevel;
    EXPECT_EQ(kit.Storage().GetCurrentLevel(), expected);
    EXPECT_EQ(kit.Storage().GetCurrentComics(), c.ExpectComics);
    EXPECT_EQ(heard, c.Signal ? std::vector<int>{expected} : std::vector<int>{});
    // The old walk must be gone before the next case, or it would answer the same key on the
    // shared bus. The step gives the removal time to take effect.
    kit.Objects().Destroy(object);
    kit.World->Step();
  }
}

TEST(UILevelSwitch, DeveloperModeAsItWasWhenTheMapWasBuiltOpensTheNextLevel) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  if (!MapTest::SetDevMode(kit.DevMode, true)) GTEST_SKIP() << "this build has no developer mode switch";
  // By these records level 18 is open and 19 is not, as in the table above, so reaching 19 depends
  // on developer mode.
  kit.Complete(0, 17);
  kit.Select(1, 18);
  auto& walk = kit.Objects().Create("LevelSwitch").Add<UILevelSwitch>();
  walk.Construct(kit.Services());
  // Switched off again before the key: the walk must use the value it took in Construct.
  MapTest::SetDevMode(kit.DevMode, false);
  kit.Bus().Fire(InputKeyDownSignal{PlayerActionTypes::Right, false});
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 19);
}

TEST(UILevelSwitch, CountsTheCompletedBonusLevelsAfreshEachTimeAGamepadAttaches) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Complete(60, 61);
  // Level 15 lies inside chapter 1, so the comics selection stored with it does not fit and is
  // expected to be cleared on attachment.
  kit.Select(1, 15, 1);
  auto& walk = kit.Objects().Create("LevelSwitch").Add<UILevelSwitch>();
  walk.Construct(kit.Services());
  using namespace Game::Managers::InputManager::Signals;
  // Whatever the check found at construction, an attachment counts from zero.
  kit.Bus().Fire(GamepadIsAtachedSignal{});
  EXPECT_EQ(walk.CompletedBonusLevelsCount(), 2);
  EXPECT_EQ(kit.Storage().GetCurrentComics(), -1) << "a level is stored: no comics stand is selected";
  kit.Bus().Fire(GamepadDisconnectSignal{});
  kit.Bus().Fire(GamepadIsAtachedSignal{});
  // Still 2 and not 4: the second attachment starts the count again for levels 60 and 61.
  EXPECT_EQ(walk.CompletedBonusLevelsCount(), 2);

  // Level -1 is outside chapter 0, so here the comics selection fits the stored position.
  kit.Select(0, -1, 0);  // comics 0 selected, before the first level: the attachment keeps it
  kit.Bus().Fire(GamepadIsAtachedSignal{});
  EXPECT_EQ(kit.Storage().GetCurrentComics(), 0);
}
