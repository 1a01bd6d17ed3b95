// The chapter's bonus stand: open by the chapter's jigsaw, its picture from the level's record,
// drawn first by the map's first selection, and a launch that asks the packs first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/LevelButton/UiBonusLevelButton.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/map/MapStandsKit.h"

using Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal;
using Game::UI::BonusLevelButton::UiBonusLevelButton;
using MapTest::MapKit;

namespace {

struct Bonus {
  MapKit::StandParts Parts;
  UiBonusLevelButton* Button = nullptr;
};

// Builds the stand by hand in place of a prefab. The component is added first, then its level and
// its handles are filled in, then Construct passes the services, and Initialize comes last, when
// everything it may need is there.
Bonus MakeBonus(MapKit& kit, int level) {
  Bonus b;
  b.Parts = kit.Parts("BonusStand");
  b.Button = &b.Parts.Object->Add<UiBonusLevelButton>();
  b.Button->Level = level;
  b.Button->Button = Engine::Handle<UI::Button>(b.Parts.Button);
  b.Button->Current = Engine::Handle<UI::Image>(b.Parts.Current);
  b.Button->Enable = Engine::Handle<UI::Image>(b.Parts.Enable);
  b.Button->Hero = Engine::Handle<UI::Image>(b.Parts.Hero);
  b.Button->Number = Engine::Handle<UI::Text>(b.Parts.Number);
  b.Button->Construct(kit.Services());
  b.Button->Initialize();
  return b;
}

}  // namespace

TEST(UiBonusLevelButton, ThePictureFollowsTheJigsawAndTheRecordsStars) {
  struct Case {
    const char* Why;
    bool Jigsaw;
    int Stars;  // -1: no record
    const char* Idle;
  } cases[] = {
      {"jigsaw not done", false, -1, "Question"},
      {"jigsaw not done, level somehow played", false, 3, "Question"},
      {"open, not played", true, -1, "BonusStand"},
      {"played without stars", true, 0, "BonusStand"},
      {"one star", true, 1, "BonusStar1"},
      {"two stars", true, 2, "BonusStar2"},
      {"three stars", true, 3, "BonusStar3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    MapKit kit;
    ASSERT_TRUE(kit.Ready());
    if (c.Jigsaw) kit.Puzzles.CompletedChapters = {1};
    // A record with 0 stars is not the same as no record: -1 skips this call altogether. Both are
    // expected to show the plain stand.
    if (c.Stars >= 0) kit.Complete(61, 61, c.Stars);
    // The selection is level 15 of chapter 1, the chapter whose jigsaw may be done above. The
    // stand's own level, 61, is not the selected one, so its idle picture is expected and Current
    // stays hidden.
    kit.Select(1, 15);
    auto bonus = MakeBonus(kit, 61);
    kit.World->Step();
    // A whole step passes after Initialize and the picture is still missing, so it is the signal
    // below that draws it, not the passing of time.
    EXPECT_EQ(MapKit::SpriteName(*bonus.Parts.Enable), "(none)") << "it waits for the map's first selection";
    kit.Bus().Fire(LevelSettingsUpdatedSignal{15});
    EXPECT_EQ(MapKit::SpriteName(*bonus.Parts.Enable), c.Idle);
    EXPECT_TRUE(MapKit::Shown(bonus.Parts.Enable));
    EXPECT_FALSE(MapKit::Shown(bonus.Parts.Current));
    // Being open depends on the jigsaw alone. The second row has a record with three stars and
    // still stays closed.
    EXPECT_EQ(bonus.Button->IsActive(), c.Jigsaw);
  }
}

TEST(UiBonusLevelButton, OpensByTheJigsawAndLaunchesOnlyWhenAPackHoldsItsLevel) {
  MapKit kit;
  ASSERT_TRUE(kit.Ready());
  kit.Select(0, 0);
  auto bonus = MakeBonus(kit, 60);
  EXPECT_EQ(bonus.Parts.Number->GetText(), kit.World->Resolve<Game::Localization::LocalizationSystem>()._("ui.mainmenu.bonuslevel"));

  bonus.Parts.Button->Click();  // jigsaw not done
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 0);

  // No signal announces the finished jigsaw, so the tap itself has to look it up.
  kit.Puzzles.CompletedChapters = {0};
  // The first tap on an open stand only selects it: the stored level goes from 0 to 60 and no
  // state is requested yet.
  bonus.Parts.Button->Click();
  EXPECT_EQ(kit.Storage().GetCurrentLevel(), 60);
  EXPECT_TRUE(MapKit::Shown(bonus.Parts.Current));
  EXPECT_TRUE(MapKit::Shown(bonus.Parts.Hero));
  EXPECT_TRUE(kit.States.Requested.empty());

  // Selected: a tap launches, but no pack on the device holds level 60.
  bonus.Parts.Button->Click();
  kit.World->Step();
  EXPECT_TRUE(kit.States.Requested.empty());
  // This refusal is told to the player in a window, unlike that of the map's play button, which
  // stays silent.
  EXPECT_FALSE(kit.World->Windows().OpenedWindows.empty());
}
