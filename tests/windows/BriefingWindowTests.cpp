/*
 * Checks the briefing from its caption arithmetic up to its clicks, texts and template. Most tests
 * build a fresh BriefingKit, write the profile or fire goal signals on its bus, and only then call
 * Show, because the window takes its level and goals from what was set before. Results are read
 * back from the window's texts and slots, from the kit's recording manager and analytics, and from
 * Heard, which collects the signals fired while it lives. The last test instead boots a world over
 * a damaged template and reads the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/Tooltips/Signals/TooltipSignals.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/WindowManager/Signals/EnablePlayButtonSignal.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/GoalManager/Signals/GoalCreatedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsUpdatedSignal.h"
#include "tests/windows/BriefingKit.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"

using namespace WindowsTest;
using Game::Managers::GameManager::GameState;
using Game::Managers::GoalManager::Signals::GoalCreatedSignal;
using Game::Managers::LevelSettingsManager::ELevelType;
using Game::Managers::LevelSettingsManager::Signals::LevelSettingsInitializedSignal;
using Game::UI::Windows::BriefingWindow::BriefingWindow;
using Game::UI::Windows::BriefingWindow::BrifingGoalSlot;
using Game::UI::Windows::PreGameplayWindow::PreGameplayWindow;

namespace {
// Records the signals of one type in the order they are fired. The handler captures this, so an
// instance has to stay where it was constructed; a copy or move would leave the handler writing to
// the old object.
template <typename TSignal>
struct Heard {
  std::vector<TSignal> Signals;
  // Declared after Signals on purpose: members are destroyed in reverse order, so the subscription
  // goes before the vector its handler writes to.
  DI::Subscription Subscription;
  explicit Heard(DI::SignalBus& bus)
      : Subscription(bus.Subscribe<TSignal>([this](const TSignal& s) { Signals.push_back(s); })) {}
};
}  // namespace

TEST(BriefingWindow, TheCaptionNumbersTheLevelInItsChapterPastTheBonusLevelsAndNamesTheBonusLevels) {
  // The settings are filled by hand so that the expected captions do not depend on the packaged
  // values: chapters of 15 levels and bonus levels 60 to 63.
  Game::Managers::GameManager::GameSettings settings;
  settings.ChapterLength = 15;
  settings.FirstBonusLevel = 60;
  settings.LastBonusLevel = 63;
  settings.YurnBonusLevel = 75;
  struct Case {
    std::optional<int> Stored;
    int Chapter;
    BriefingWindow::LevelCaption Caption;
  };
  // Stored 20 in chapter 1 shows level 21, and 21 - 15 = 6 gives "2.6". Stored 64 shows 65; less
  // the four bonus levels and the 60 levels of four chapters that leaves 1, so "5.1". A bonus
  // caption carries the chapter plus one, not the level: 61 in chapter 4 gives "5", 60 in chapter
  // 0 gives "1". Levels 75 and 90 are captioned as bonus too, although they lie past
  // LastBonusLevel.
  const Case cases[] = {
      {20, 1, {"level", "2.6"}},  {61, 4, {"bonus", "5"}},    {64, 4, {"level", "5.1"}}, {75, 4, {"bonus", "5"}},
      {90, 2, {"bonus", "3"}},    {0, 0, {"level", "1.1"}},   {59, 3, {"level", "4.15"}}, {60, 0, {"bonus", "1"}},
      {63, 3, {"bonus", "4"}},    {std::nullopt, 0, {"level", "1.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored ? std::to_string(*c.Stored) : std::string("no profile"));
    // The Current type shows the stored level plus one (one without a profile).
    const int level = c.Stored ? *c.Stored + 1 : 1;
    EXPECT_EQ(BriefingWindow::CaptionFor(c.Stored, c.Chapter, level, settings), c.Caption);
  }
}

TEST(BriefingWindow, TheLevelTypeChoosesTheLevelShownAndAPreviousLevelAsksForItsSettings) {
  struct Case {
    ELevelType Type;
    int Current, Random;
    const char* Argument;
    std::vector<int> Asked;
  };
  // All three are in chapter 1, so 15 comes off the level shown. Current shows 20 + 1 = 21, "2.6";
  // Previous shows 20, "2.5", and asks for the settings of stored level 19; Random shows 25 as it
  // is, "2.10".
  const Case cases[] = {
      {ELevelType::Current, 20, 0, "2.6", {}},
      {ELevelType::Previous, 20, 0, "2.5", {19}},
      {ELevelType::Random, 20, 25, "2.10", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Type));
    BriefingKit kit;
    // Subscribed before Show, since the request for the previous level's settings is fired during
    // it.
    Heard<Game::Managers::LevelSettingsManager::Signals::LevelSettingsUpdatedSignal> updates(kit.World.Bus());
    kit.Profile().SetTypeLevel(c.Type);
    kit.Profile().SetCurrentLevel(c.Current);
    kit.Profile().SetCurrentChapter(1);
    kit.Profile().SetRandomLevel(c.Random);
    kit.Briefing().Show({});
    EXPECT_EQ(kit.Briefing().LevelNumText().GetText(), kit.Text("ui.window.briefing.level", {c.Argument}));
    std::vector<int> asked;
    for (const auto& s : updates.Signals) asked.push_back(s.Level);
    EXPECT_EQ(asked, c.Asked);
  }
}

TEST(BriefingWindow, ItShowsOneSlotPerGoalSinceTheLastLevelSettingsAndWarnsOfGoalsBeyondItsSlots) {
  BriefingKit kit;
  auto& bus = kit.World.Bus();
  FakeGoal old("old", 3, "Food"), food("food", 12, "Food"), farm("farm", 0, "Farm");
  // This goal comes before the settings signal, which starts a new level's list, so it must not
  // appear in a slot.
  bus.Fire(GoalCreatedSignal{&old});
  bus.Fire(LevelSettingsInitializedSignal{});
  bus.Fire(GoalCreatedSignal{&food});
  bus.Fire(GoalCreatedSignal{&farm});
  kit.Briefing().Show({});
  // A reference to the window's own list: the later calls to Show are seen through it without
  // fetching it again.
  const auto& slots = kit.Briefing().GoalList().Slots();
  ASSERT_GE(slots.size(), 3u);
  EXPECT_EQ(slots[0]->Goal(), &food);
  EXPECT_EQ(slots[0]->Count().GetText(), "12");
  EXPECT_EQ(slots[1]->Goal(), &farm);
  EXPECT_EQ(slots[1]->Count().GetText(), "") << "a goal without a count shows none";
  for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i]->GetGameObject().ActiveSelf(), i < 2) << i;
  EXPECT_FALSE(kit.World.Log->Contains(Engine::LogLevel::Warning, "BriefingWindow: level 0 has"));

  // A level without goals shows no slot; one with more goals than slots fills them all and says so.
  bus.Fire(LevelSettingsInitializedSignal{});
  kit.Briefing().Show({});
  for (auto* slot : slots) EXPECT_FALSE(slot->GetGameObject().ActiveSelf());
  // The signals carry raw pointers, and the slots hand the same pointers back. Owning each goal
  // through a unique_ptr keeps its address when the vector grows.
  std::vector<std::unique_ptr<FakeGoal>> many;
  for (size_t i = 0; i < slots.size() + 2; ++i) {
    many.push_back(std::make_unique<FakeGoal>("g" + std::to_string(i), 1, "Food"));
    bus.Fire(GoalCreatedSignal{many.back().get()});
  }
  // A level other than 0 proves that the warning names the profile's stored level.
  kit.Profile().SetCurrentLevel(4);
  kit.Briefing().Show({});
  for (auto* slot : slots) EXPECT_TRUE(slot->GetGameObject().ActiveSelf());
  // Slots are filled in the order the goals were created, so the last slot holds goal size - 1 and
  // the two goals after it are left out.
  EXPECT_EQ(slots.back()->Goal(), many[slots.size() - 1].get());
  EXPECT_TRUE(kit.World.Log->Contains(Engine::LogLevel::Warning,
                                      "BriefingWindow: level 4 has " + std::to_string(slots.size() + 2) +
                                          " goals, the briefing shows " + std::to_string(slots.size())));
}

TEST(BrifingGoalSlot, TheIconArrivesWithItsRatioAMissingOneKeepsThePreviousAndTheTooltipIsTheGoals) {
  BriefingKit kit;
  // 64 by 32 pixels, so the fitter has to end up with a ratio of 64 / 32 = 2.
  kit.Icons.Add("Wide", 64, 32);
  auto& slot = *kit.Briefing().GoalList().Slots().front();
  auto* fitter = slot.Icon().GetGameObject().Get<UI::AspectRatioFitter>();
  ASSERT_NE(fitter, nullptr) << "the template's goal icons keep their pictures' proportions";
  FakeGoal wide("wood", 5, "Wide"), unknown("rock", 2, "NoSuchIcon");
  slot.SetGoal(wide);
  ASSERT_NE(slot.Icon().GetSprite(), nullptr);
  EXPECT_EQ(slot.Icon().GetSprite()->Name(), "Wide");
  EXPECT_FLOAT_EQ(fitter->AspectRatio(), 2);
  EXPECT_EQ(slot.GetTooltipID(), "goal.wood");

  // An icon name that is not found leaves only the picture alone; the count and the tooltip still
  // move on to the new goal.
  slot.SetGoal(unknown);
  EXPECT_EQ(slot.Icon().GetSprite()->Name(), "Wide") << "the previous icon stays";
  EXPECT_EQ(slot.Count().GetText(), "2");
  EXPECT_EQ(slot.GetTooltipID(), "goal.rock");

  auto& bus = kit.World.Bus();
  // The signal may not be declared in this world yet, and it is declared here only then, so that
  // it is not declared twice.
  if (!bus.IsDeclared<Game::UI::Signals::ShowTooltipSignal>()) bus.DeclareSignal<Game::UI::Signals::ShowTooltipSignal>();
  Heard<Game::UI::Signals::ShowTooltipSignal> tooltips(bus);
  slot.ShowTooltip();
  ASSERT_EQ(tooltips.Signals.size(), 1u);
  EXPECT_EQ(tooltips.Signals[0].SignalTooltipId, "goal.rock");
  EXPECT_TRUE(tooltips.Signals[0].IsGlobalCanvas);
  EXPECT_EQ(tooltips.Signals[0].SignalTooltipPosition.x, slot.Icon().GetGameObject().Position().x);
}

TEST(BriefingWindow, PlayOpensThePromptAtOnceAndTheBriefingFadesOutThroughTheManagerWithItsScreenTime) {
  BriefingKit kit;
  auto& windows = kit.World.Windows();
  Heard<Game::UI::Windows::Signals::InputWindowsSignal> input(kit.World.Bus());
  Heard<Game::Managers::AudioManager::Signals::UIAudioPlaySignal> sounds(kit.World.Bus());
  auto& briefing = kit.Briefing();
  EXPECT_FALSE(briefing.GetGameObject().ActiveSelf()) << "hidden from its making";
  briefing.Show({});
  ASSERT_TRUE(briefing.IsShowing());
  ASSERT_FALSE(input.Signals.empty());
  EXPECT_TRUE(input.Signals.back().IsWindowOpen);
  // Two seconds on screen, which the analytics check at the end counts.
  kit.World.Step(BootedWorld::FramesOf(2));

  // Show was called on the window itself, so the test enters it in the manager's list by hand. The
  // click then has an entry to remove.
  windows.OpenedWindows.push_back(&briefing);
  briefing.PlayButton().Click();
  auto& prompt = windows.GetWindow<PreGameplayWindow>();
  // No step is made between the click and this check, so the prompt cannot depend on the fade
  // having finished.
  EXPECT_TRUE(prompt.IsShowing()) << "in the same frame";
  EXPECT_EQ(std::count(windows.OpenedWindows.begin(), windows.OpenedWindows.end(), &briefing), 0);
  EXPECT_TRUE(briefing.IsShowing()) << "fading out";
  ASSERT_FALSE(sounds.Signals.empty());
  EXPECT_EQ(sounds.Signals.back().AudioClip, Game::Managers::AudioManager::EUIAudioClip::ButtonClick);
  kit.World.Step(BootedWorld::FramesOf(0.3));
  EXPECT_FALSE(briefing.IsShowing());
  EXPECT_FALSE(briefing.GetGameObject().ActiveSelf());
  // The two seconds up and at most 0.3 more of fading are reported as 2, and only once the window
  // is really gone.
  EXPECT_EQ(kit.Analytics.Calls, (std::vector<std::string>{"visit 0", "spent 0 2"})) << "from the Show to the end of the fade";
}

TEST(BriefingWindow, CancelLeavesForTheMapClosesTheBriefingAndShowsTheMapsPlayButtonsAgain) {
  BriefingKit kit;
  Heard<Game::UI::Windows::Signals::EnablePlayButtonSignal> enable(kit.World.Bus());
  kit.Briefing().Show({});
  kit.Briefing().CancelButton().Click();
  // The manager in the kit records the states it is asked for, so leaving is checked as exactly
  // one request for the map.
  EXPECT_EQ(kit.Manager.Asked, (std::vector<GameState>{GameState::Map}));
  ASSERT_EQ(enable.Signals.size(), 1u);
  EXPECT_TRUE(enable.Signals[0].Flag);
  kit.World.Step(BootedWorld::FramesOf(0.3));
  EXPECT_FALSE(kit.Briefing().IsShowing());
  EXPECT_FALSE(kit.World.Windows().GetWindow<PreGameplayWindow>().IsShowing());
}

TEST(BriefingWindow, TheGamepadsAcceptPressesPlayOnlyWhileSomeWindowIsOpenAndTheBriefingIsUp) {
  using Game::Managers::GamepadInputManager::PlayerActionTypes;
  using Game::Managers::InputManager::Signals::InputKeyDownSignal;
  struct Case {
    PlayerActionTypes Key;
    bool SomeWindowOpen, Shown, Plays;
  };
  // The second value travels in the key signal itself, the third decides whether the briefing is
  // up. Just the first case has Accept with both true; each other case changes one thing, and none
  // of those may open the prompt.
  for (Case c : {Case{PlayerActionTypes::Accept, true, true, true}, Case{PlayerActionTypes::Accept, false, true, false},
                 Case{PlayerActionTypes::Accept, true, false, false}, Case{PlayerActionTypes::Reject, true, true, false},
                 Case{PlayerActionTypes::Square, true, true, false}}) {
    SCOPED_TRACE(std::to_string(int(c.Key)) + (c.SomeWindowOpen ? " open" : "") + (c.Shown ? " shown" : ""));
    BriefingKit kit;
    if (c.Shown) kit.Briefing().Show({});
    kit.World.Bus().Fire(InputKeyDownSignal{c.Key, c.SomeWindowOpen});
    EXPECT_EQ(kit.World.Windows().GetWindow<PreGameplayWindow>().IsShowing(), c.Plays);
  }
}

TEST(BriefingWindow, ALanguageChangeRereadsItsTextsWithThePlainLevelNumber) {
  BriefingKit kit;
  kit.Profile().SetCurrentLevel(20);
  kit.Profile().SetCurrentChapter(1);
  kit.Briefing().Show({});
  kit.World.Resolve<Game::Localization::LocalizationSystem>().SelectAsset("ru");
  EXPECT_EQ(kit.Briefing().GoalsText().GetText(), kit.Text("ui.window.briefing.goals"));
  // On Show this profile is captioned "2.6". Rereading after the language change puts in the shown
  // level, 20 + 1 = 21, without the chapter.
  EXPECT_EQ(kit.Briefing().LevelNumText().GetText(), kit.Text("ui.window.briefing.level", {"21"}));
  EXPECT_EQ(kit.Briefing().PlayButton().GetGameObject().Find("Label")->Get<UI::Text>()->GetText(),
            kit.Text("ui.window.briefing.play"));
}

TEST(WindowManagerInstaller, ATemplateWithoutAPartItsWindowReadsStopsTheBootNamingTemplateAndPart) {
  std::ifstream in(std::string(GAME_SOURCE_DIR) + "/content/prefabs/BriefingWindow.json");
  std::stringstream text;
  text << in.rdbuf();
  std::string briefing = text.str();
  const auto at = briefing.find("\"CancelButton\"");
  ASSERT_NE(at, std::string::npos);
  // 14 is the length of the searched name with its two quotes. The part stays in the template
  // under another name, so the lookup by path is what fails.
  briefing.replace(at, 14, "\"BackButton\"");
  FrameTest::WorldOptions options = BootedWorld::Options();
  // The altered text takes the template's place for this world only; the file on disk is just
  // read.
  options.Files = {{"prefabs/BriefingWindow.json", briefing}};
  FrameTest::FrameTestWorld world(options);
  // The boot scene is loaded directly, because this boot is expected to fail and its outcome is
  // read from the log.
  world.engine->Scenes().LoadSceneAsync("boot", Engine::LoadSceneMode::Single);
  world.Step(20);
  EXPECT_TRUE(world.Log->Contains(
      Engine::LogLevel::Error,
      "Scene 'empty' failed to load: window template BriefingWindow: no \"Panel/CancelButton\" with a Button"));
}
