// The victory screen's count of the chapter's puzzle pieces: whom and which chapter it asks, the
// text it writes in each language, and that it lets go of the language signal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/Localization/LocalizationSystem.h"
#include "hud/UIStatusLabels/BonusUI.h"
#include "kernel/PuzzleManager/IPuzzleManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "services/SaveManager/SaveStorageReference.h"
#include "tests/hud/HudWorld.h"

namespace {

// Answers a count per chapter and notes every question.
struct CountingPuzzles final : Game::Managers::PuzzleManager::IPuzzleManager {
  std::vector<int> PerChapter;
  mutable std::vector<std::pair<std::string, int>> Asked;
  bool CheckPuzzleCollectedOnLevel(const std::string&, int) const override { return false; }
  bool IsLevelGetPuzzlePart(const std::string&, int) const override { return false; }
  int GetPuzzleCompleteToChapters(const std::string& profileName, int chapter) const override {
    Asked.emplace_back(profileName, chapter);
    return chapter < static_cast<int>(PerChapter.size()) ? PerChapter[chapter] : 0;
  }
};

struct BonusLabelWorld : HudTest::HudWorld {
  CountingPuzzles Puzzles;
  Engine::GameObject* Object = nullptr;
  UI::Text* Label = nullptr;

  Game::Localization::LocalizationSystem& Localization() {
    return Level.App<Game::Localization::LocalizationSystem>();
  }
  std::string Profile() { return Level.Saves().GetActiveStorageReference()->DisplayName; }
  // A label object with its text one level down, as a template would author it.
  Game::UI::BonusUI& Make() {
    auto& world = Level.Game->engine->GetWorld();
    Object = &world.Create("PiecesCount");
    Label = &world.Create("Text", Object).Add<UI::Text>();
    auto& pieces = Object->Add<Game::UI::BonusUI>();
    pieces.Construct(Level.Saves(), Puzzles, Localization(), *Label, Level.Bus());
    return pieces;
  }
  std::string Shown(const std::string& count) { return Localization()._("ui.window.win.bonus", {count}); }
};

TEST(BonusUI, ItCountsTheActiveProfilesPiecesOfItsCurrentChapterOutOfFifteen) {
  struct Case {
    int Chapter;
    const char* Text;
  } cases[] = {{0, "Puzzle pieces: 0/15"}, {2, "Puzzle pieces: 4/15"}, {3, "Puzzle pieces: 15/15"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Chapter);
    BonusLabelWorld hud;
    hud.Puzzles.PerChapter = {0, 9, 4, 15};
    hud.Level.Profile().SetCurrentChapter(c.Chapter);
    hud.Make();
    EXPECT_EQ(hud.Label->GetText(), c.Text);
    ASSERT_EQ(hud.Puzzles.Asked.size(), 1u);
    EXPECT_EQ(hud.Puzzles.Asked[0], std::make_pair(hud.Profile(), c.Chapter)) << "by the profile's shown name";
  }
}

TEST(BonusUI, ANewLanguageRewritesTheSameCountUntilItIsDisposed) {
  BonusLabelWorld hud;
  hud.Puzzles.PerChapter = {6};
  hud.Level.Profile().SetCurrentChapter(0);
  auto& pieces = hud.Make();
  // Pieces found after the screen was made do not change what it shows.
  hud.Puzzles.PerChapter = {7};
  hud.Localization().SelectAsset("de");
  EXPECT_EQ(hud.Label->GetText(), "Puzzleteile: 6/15");
  hud.Localization().SelectAsset("ru");
  EXPECT_EQ(hud.Label->GetText(), hud.Shown(" 6/15"));
  EXPECT_NE(hud.Label->GetText(), "Puzzle pieces: 6/15") << "the Russian table has its own text";
  EXPECT_EQ(hud.Puzzles.Asked.size(), 1u) << "counted once, when it was made";

  pieces.Dispose();
  hud.Label->SetText("kept");
  hud.Localization().SelectAsset("en");
  EXPECT_EQ(hud.Label->GetText(), "kept") << "no longer listening";
}

}  // namespace
