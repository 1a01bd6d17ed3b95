// The shine of a menu button over the booted game's real saves and level records: whether it
// pulses for the player's progress and the comics they watched, decided once, and the pulse itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/GameManager/IGameSettingsProvider.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "rules/LevelCompletedManager/LevelCompletedManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/windows/NoticeWindowsKit.h"
#include "windows/ComicsManager/ComicsManager.h"
#include "windows/WindowManager/ButtonShineAnimationComponent.h"

using Game::Managers::ComicsManager::ComicsManager;
using Game::Managers::ComicsManager::ComicsSet;
using Game::Managers::ComicsManager::ComicsSettings;
using Game::UI::Windows::ButtonShineAnimationComponent;
using WindowsTest::NoticeWorld;

namespace {

// A booted world with shortcuts to its saves, level records and settings. Tests write progress
// into these first and call Button last, because the component decides in Construct whether it
// shines.
struct ShineKit {
  NoticeWorld Kit;
  Game::Managers::SaveManager::ISaveManager* Saves = nullptr;
  Game::Managers::LevelCompletedManager::LevelCompletedManager* Records = nullptr;
  const Game::Managers::GameManager::IGameSettingsProvider* Settings = nullptr;
  std::string Name;

  ShineKit() {
    // A fatal failure inside a constructor cannot end the test. The pointers then stay null, so
    // each test repeats this check before it uses the kit.
    if (testing::Test::HasFatalFailure()) return;
    Saves = &Kit.World.Resolve<Game::Managers::SaveManager::ISaveManager>();
    Records = &Kit.World.Resolve<Game::Managers::LevelCompletedManager::LevelCompletedManager>();
    Settings = &Kit.World.Resolve<Game::Managers::GameManager::IGameSettingsProvider>();
    // The records are kept under the active profile's name, so Complete has to pass the same one.
    Name = Saves->GetActiveStorageReference()->DisplayName;
  }
  Game::Managers::SaveManager::ISaveStorage& Storage() { return *Saves->GetActiveStorage(); }
  // Both ends are included: Complete(0, 14) records 15 levels. A range with from above to records
  // nothing.
  void Complete(int from, int to) {
    for (int level = from; level <= to; ++level) Records->LevelCompleted(level, 1, 100, Name, 30);
  }
  // A menu button with its shine image, built now over `comics`.
  ButtonShineAnimationComponent& Button(const ComicsManager& comics, bool withShine = true) {
    auto& world = Kit.World.engine->GetWorld();
    auto& button = world.Create("Button");
    button.Add<UI::Image>();
    auto& shine = button.Add<ButtonShineAnimationComponent>(*Kit.World.tweens);
    // Without this child the Shine handle stays empty, and Construct falls back to the button's
    // own image.
    if (withShine) {
      auto& image = world.Create("Shine").Add<UI::Image>();
      image.GetGameObject().SetParent(&button);
      shine.Shine = Engine::Handle<UI::Image>(&image);
    }
    // Has to come after Shine is set, since the decision made here also shows or hides that image.
    shine.Construct(*Saves, *Settings, *Records, comics);
    return shine;
  }
  // Reads the handle without a check, so it may be called only after Construct has settled which
  // image is the shine.
  static bool Visible(const ButtonShineAnimationComponent& shine) {
    return shine.Shine.Get()->GetGameObject().ActiveSelf();
  }
};

ComicsManager Comics(std::vector<ComicsSet> sets) { return ComicsManager(ComicsSettings{std::move(sets)}); }

}  // namespace

TEST(ButtonShineAnimationComponent, ShinesOnlyForAnUnwatchedComicsOfTheChapterAfterTheCurrentOne) {
  struct Case {
    const char* Why;
    int Completed;  // regular levels 0 .. Completed - 1
    int CurrentChapter;
    std::vector<ComicsSet> Sets;
    std::vector<std::string> Watched;
    bool Shines;
  };
  // Each set is a chapter and the level it follows. 15 completed levels reach chapter 15 / 15 = 1;
  // from chapter 0 that is the next one, so its comics shine unless comics_1 is stored. 14 levels
  // still give chapter 0, and 30 give chapter 2, which shines from chapter 1.
  const Case cases[] = {
      {"15 levels in chapter 0, the comics of chapter 1 unwatched", 15, 0, {{1, 14}}, {}, true},
      {"its mark stored", 15, 0, {{1, 14}}, {"comics_1"}, false},
      {"another comics' mark does not count", 15, 0, {{1, 14}}, {"comics_0"}, true},
      {"no comics for chapter 1", 15, 0, {{0, -1}, {2, 29}}, {}, false},
      {"already in chapter 1", 15, 1, {{1, 14}}, {}, false},
      {"14 levels: still chapter 0", 14, 0, {{0, -1}, {1, 14}}, {}, false},
      {"30 levels from chapter 1", 30, 1, {{2, 29}}, {}, true},
      {"no levels at all", 0, 0, {{0, -1}}, {}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    ShineKit s;
    if (testing::Test::HasFatalFailure()) return;
    if (test.Completed > 0) s.Complete(0, test.Completed - 1);
    // Chapter and marks are stored before the button is built; written afterwards they would not
    // count.
    s.Storage().SetCurrentChapter(test.CurrentChapter);
    for (const std::string& key : test.Watched) s.Storage().Set(key, true);
    const ComicsManager comics = Comics(test.Sets);
    auto& shine = s.Button(comics);
    EXPECT_EQ(ShineKit::Visible(shine), test.Shines);
    EXPECT_EQ(shine.IsShining(), test.Shines);
  }
}

TEST(ButtonShineAnimationComponent, PastTheFirstBonusLevelItLooksAtTheComicsAfterAndBonusLevelsCountOnlyOutsideTheBonusChapter) {
  ShineKit s;
  if (testing::Test::HasFatalFailure()) return;
  const auto& settings = s.Settings->GetGameSettings();
  const int first = settings.FirstBonusLevel, last = settings.LastBonusLevel;
  // These bounds keep the test's levels apart: 0 to 14 have to lie below the first bonus level,
  // and both levels won from there on have to be bonus levels.
  ASSERT_GE(first, 15);
  ASSERT_GE(last, first + 1);
  // Two bonus levels won besides the first regular levels: they are taken off the count.
  s.Complete(first, first + 1);
  s.Complete(0, 14);
  s.Storage().SetCurrentChapter(0);
  const ComicsManager chapterOne = Comics({{1, 14}});
  auto& counted = s.Button(chapterOne);
  // The shine alone would not prove the subtraction, as 17 / 15 and 15 / 15 both give chapter 1.
  // The count is therefore checked on its own.
  EXPECT_EQ(counted.CompletedBonusLevelsCount(), 2);
  EXPECT_TRUE(counted.IsShining()) << "17 records, 15 of them regular: chapter 1";

  // In the bonus chapter they are not taken off: 17 regular, chapter 1 still, but the current
  // chapter is 4.
  s.Storage().SetCurrentChapter(4);
  auto& inBonusChapter = s.Button(chapterOne);
  EXPECT_EQ(inBonusChapter.CompletedBonusLevelsCount(), 0);
  // The levels won reach chapter 1, which does not follow chapter 4, so the unwatched comics of
  // chapter 1 stay without a shine.
  EXPECT_FALSE(inBonusChapter.IsShining());

  // Every regular level up to the first bonus level: the chapter after is asked for, with its mark.
  ShineKit t;
  if (testing::Test::HasFatalFailure()) return;
  t.Complete(0, first - 1);
  // With a first bonus level of 60, for example, this is chapter 4 and the current one is 3. The
  // button then looks for the comics of chapter 5, not 4, and for the mark comics_5.
  const int chapter = first / ButtonShineAnimationComponent::LevelsPerChapter;
  t.Storage().SetCurrentChapter(chapter - 1);
  const ComicsManager thisChapterOnly = Comics({{chapter, first - 1}});
  EXPECT_FALSE(t.Button(thisChapterOnly).IsShining()) << "the comics of the reached chapter is not the one";
  // Only the chapter differs from the list above, so the chapter alone makes the button shine.
  const ComicsManager nextChapter = Comics({{chapter + 1, first - 1}});
  EXPECT_TRUE(t.Button(nextChapter).IsShining());
  t.Storage().Set("comics_" + std::to_string(chapter + 1), true);
  EXPECT_FALSE(t.Button(nextChapter).IsShining());
}

TEST(ButtonShineAnimationComponent, DecidesOnceAndPulsesBetweenHalfAndFullAlphaEveryThreeQuartersOfASecond) {
  ShineKit s;
  if (testing::Test::HasFatalFailure()) return;
  s.Complete(0, 14);
  s.Storage().SetCurrentChapter(0);
  const ComicsManager comics = Comics({{1, 14}});
  auto& shine = s.Button(comics);
  ASSERT_TRUE(shine.IsShining());
  // Watching the comics now changes nothing until the button is built again.
  s.Storage().Set("comics_1", true);
  auto& image = *shine.Shine.Get();
  // The pulse starts at full alpha, falls to half in 0.75 s and is back at 1.5 s. Two rounds are
  // followed to see that it repeats.
  const std::vector<std::pair<double, float>> expected = {{0.75, 0.5f}, {1.5, 1.0f}, {2.25, 0.5f}, {3.0, 1.0f}};
  double at = 0;
  for (const auto& [seconds, alpha] : expected) {
    // StepSeconds takes a duration, not a point in time, so the time already passed is taken off;
    // each step here is 0.75 s.
    s.Kit.StepSeconds(seconds - at);
    at = seconds;
    EXPECT_NEAR(image.GetColor().a, alpha, 0.05) << "at " << seconds << " s";
  }
  EXPECT_TRUE(ShineKit::Visible(shine));
  EXPECT_FALSE(s.Button(comics).IsShining()) << "built again, it reads the mark";

  // Without a shine of its own it takes the button's image, and hides it.
  auto& own = s.Button(comics, false);
  EXPECT_EQ(own.Shine.Get(), own.GetGameObject().Get<UI::Image>());
  EXPECT_FALSE(own.GetGameObject().ActiveSelf());
}

TEST(ButtonShineAnimationComponent, TheMenusChapterButtonCarriesItAndAFreshProfileSeesNoShine) {
  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto* play = kit.World.engine->GetWorld().FindByName("MenuCanvas")->Find("ChapterButton");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(kit.World.engine->GetWorld().FindByName("MenuCanvas")->Find("PlayButton"), nullptr)
      << "the chapter button is the menu's only way into the levels";
  auto* shine = play->Get<ButtonShineAnimationComponent>();
  ASSERT_NE(shine, nullptr);
  ASSERT_NE(shine->Shine.Get(), nullptr);
  EXPECT_EQ(shine->Shine.Get()->GetGameObject().Name(), "Shine");
  EXPECT_FALSE(shine->Shine.Get()->GetGameObject().ActiveSelf());
  EXPECT_FALSE(shine->IsShining());
  // In the menu the shine is an object of its own below the button, so hiding it must leave the
  // button usable.
  EXPECT_TRUE(play->ActiveSelf());
}

TEST(ComicsManager, FindsTheFirstSetOfAChapterOrAfterALevelAndIsBoundAtStartWithTheAuthoredList) {
  // Chapter 1 and level 14 both appear twice, to show that the first match in list order wins.
  const ComicsManager comics = Comics({{0, -1}, {1, 14}, {1, 20}, {4, 63}, {2, 14}});
  struct Case {
    int Key;
    int ForChapter;  // index of the set found, -1 for none
    int ForLevel;
  };
  // The same key is looked up once as a chapter and once as a level. As a level, 14 finds index 1
  // and not the later index 4; -1 is a real level key, that of the opening comics, and no chapter.
  const Case cases[] = {{0, 0, -1}, {1, 1, -1}, {14, -1, 1}, {-1, -1, 0}, {4, 3, -1}, {63, -1, 3}, {3, -1, -1}};
  const auto& sets = comics.Settings().ComicsSets;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Key);
    const ComicsSet* chapter = comics.GetComicsForChapter(test.Key);
    const ComicsSet* level = comics.GetComicsForLevel(test.Key);
    // Pointers are compared, so the result has to be the element in the manager's own list and not
    // an equal copy.
    EXPECT_EQ(chapter, test.ForChapter < 0 ? nullptr : &sets[test.ForChapter]);
    EXPECT_EQ(level, test.ForLevel < 0 ? nullptr : &sets[test.ForLevel]);
  }

  NoticeWorld kit;
  if (testing::Test::HasFatalFailure()) return;
  auto* bound = kit.World.App().TryResolve<ComicsManager>();
  ASSERT_NE(bound, nullptr) << "in the application scope";
  // The story's comics: the opening one before any level, chapter 1's after the first chapter.
  EXPECT_EQ(bound->Settings().ComicsSets, (std::vector<ComicsSet>{{0, -1}, {1, 14}}));
  ASSERT_NE(bound->GetComicsForChapter(1), nullptr);
  EXPECT_EQ(bound->GetComicsForLevel(14), bound->GetComicsForChapter(1));
  EXPECT_EQ(bound->GetComicsForChapter(2), nullptr);
}
