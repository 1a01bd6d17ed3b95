// The menu's cover pager over the real saves and level records: the arrows page and wrap, fire the
// chapter signal before the chapter is stored and hide at the ends; the covers lock and tint by the
// progress; the container slides the covers with their clips in the right directions and keeps the
// pager's arrows dead while they move.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "map/Chapters/ChapterContainer.h"
#include "map/Chapters/ChapterCover.h"
#include "map/Chapters/UISwitchChapterButton.h"
#include "platform/animation/AnimationData.h"
#include "platform/animation/ClipPlayer.h"
#include "tests/map/ChaptersKit.h"

using Animation::ClipPlayer;
using Game::Managers::GameManager::Signals::ChapterUpdatedSignal;
using Game::Managers::GameManager::Signals::ESwitchChapterMode;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::UI::Buttons::UISwitchChapterButton;
using Game::UI::ChapterContainer::ChapterContainer;
using Game::UI::ChapterContainer::ChapterCover;
using MapTest::ChaptersKit;

namespace {

// The three cover clips: 0.3 s slides and a 1 s loop; the frame is 1/30 s.
std::shared_ptr<const Animation::ClipData> Clip(const std::string& name, float from, float to, bool loop = false) {
  // Two keys make a straight move over the clip's length, and ParseClip reads them from JSON.
  // `from` and `to` fill both x and y, so a slide also moves the cover up or down, though the
  // tests read just x. The looping clip changes the scale, so it can't disturb the place a slide
  // has reached.
  const nlohmann::json json = {
      {"length", loop ? 1.0f : 0.3f},
      {"loop", loop},
      {"curves",
       {{{"path", ""},
         {"property", loop ? "scale" : "position"},
         {"keys", {{{"time", 0}, {"value", {from, from, 1}}}, {{"time", loop ? 1.0f : 0.3f}, {"value", {to, to, 1}}}}}}}}};
  return std::make_shared<const Animation::ClipData>(Animation::ParseClip(json, name, "test"));
}

// A test builds just the half it needs: BuildArrows before Forward and Backward, BuildCovers
// before Player, X and ArrowsLive. The stored chapter and the completed levels have to be set
// before that, because the parts take their first state from them.
struct PagerKit : ChaptersKit {
  // Forward at index 0 and backward at 1, the order in which BuildArrows adds them.
  std::vector<UISwitchChapterButton*> Arrows;
  std::vector<ChapterCover*> Covers;
  ChapterContainer* Container = nullptr;
  // The pager's two arrows, which the container keeps dead while a cover moves.
  Engine::GameObject* ForwardArrow = nullptr;
  // These two are plain buttons without a UISwitchChapterButton. They are separate from `Arrows`,
  // which BuildArrows fills.
  Engine::GameObject* BackwardArrow = nullptr;
  // Grows together with StoredWhenHeard, so the same index in both speaks of the same signal.
  std::vector<ChapterUpdatedSignal> Heard;
  std::vector<int> StoredWhenHeard;

  PagerKit() {
    // The handler keeps `this`, so the kit must not be copied or moved once it is built.
    // Subscribing here, before any arrow exists, means that no turn is missed.
    Listening.push_back(Bus.Subscribe<ChapterUpdatedSignal>([this](const ChapterUpdatedSignal& s) {
      Heard.push_back(s);
      // Read while the signal is being handled, which is how a test can tell whether the chapter
      // was stored before or after it was fired.
      StoredWhenHeard.push_back(Profile().GetCurrentChapter());
    }));
  }

  void BuildArrows() {
    auto& forward = ButtonObject("Forward");
    auto& backward = ButtonObject("Backward");
    for (auto* object : {&forward, &backward}) {
      auto& arrow = object->Add<UISwitchChapterButton>();
      arrow.Mode = object == &forward ? ESwitchChapterMode::Forward : ESwitchChapterMode::Backward;
      // Each arrow knows both objects, itself included.
      arrow.Arrows = {Engine::Handle<Engine::GameObject>(&forward), Engine::Handle<Engine::GameObject>(&backward)};
      Arrows.push_back(&arrow);
    }
    // A loop of its own, so that both arrows have their mode and their handles before either is
    // constructed.
    for (auto* arrow : Arrows) arrow->Construct(Services());
  }
  // Covers named so that their order by name differs from their creation order.
  void BuildCovers(int count, bool withClips = true) {
    auto& holder = World().Create("Covers");
    const char* names[] = {"Chapter0", "Chapter1", "Chapter2", "Chapter3", "Chapter4"};
    // Runs down from the last chapter: a count of 3 creates Chapter2, Chapter1 and Chapter0.
    // `count` may be 5 at most, the number of names above.
    for (int i = count - 1; i >= 0; --i) {
      auto& object = World().Create(names[i]);
      object.SetParent(&holder);
      object.Add<UI::Image>();
      auto& lock = World().Create("Lock");
      lock.SetParent(&object);
      auto& cover = object.Add<ChapterCover>();
      cover.Number = i;
      cover.Cover = Engine::Handle<UI::Image>(object.Get<UI::Image>());
      cover.Lock = Engine::Handle<UI::Image>(&lock.Add<UI::Image>());
      // Without clips the cover gets no ClipPlayer at all, which is what the test of refused
      // covers needs.
      if (withClips) {
        auto& player = object.Add<ClipPlayer>(Core.engine->Time(), Core.engine->Log());
        // The two slides meet at x 0, where a cover is in view, one reaching out to -100 and the
        // other to 100. The direction of play decides between coming and going: the right-hand
        // clip played backwards brings a cover in from 100 to 0.
        player.AddClip(Clip("LeftUploadChapters", -100, 0));
        player.AddClip(Clip("RightDownloadChapters", 0, 100));
        player.AddClip(Clip("FloatChapter", 1, 2, true));
      }
      cover.Construct(Services());
    }
    ForwardArrow = &ButtonObject("NextChapterButton");
    BackwardArrow = &ButtonObject("PreviousChapterButton");
    auto& container = holder.Add<ChapterContainer>();
    container.ChapterButtons = {Engine::Handle<Engine::GameObject>(ForwardArrow),
                                Engine::Handle<Engine::GameObject>(BackwardArrow)};
    container.Construct(Bus, *Saves, holder.GetAllInChildren<ChapterCover>(true));
    Container = &container;
    // Taken from the container rather than from the loop above, because the container puts the
    // covers in order; the index is then the chapter's number.
    Covers = container.ChapterCoversContainer();
  }
  UISwitchChapterButton& Forward() { return *Arrows[0]; }
  UISwitchChapterButton& Backward() { return *Arrows[1]; }
  bool Shown(UISwitchChapterButton& arrow) { return arrow.GetGameObject().ActiveSelf(); }
  // Needs covers built with clips, since it dereferences the ClipPlayer without a check.
  ClipPlayer& Player(int chapter) { return *Covers[static_cast<size_t>(chapter)]->GetGameObject().Get<ClipPlayer>(); }
  float X(int chapter) { return Covers[static_cast<size_t>(chapter)]->GetGameObject().LocalPosition().x; }
  // True when both arrows can be pressed. False means that at least one is dead, not that both
  // are.
  bool ArrowsLive() {
    return ForwardArrow->Get<UI::Button>()->Interactable() && BackwardArrow->Get<UI::Button>()->Interactable();
  }
};

}  // namespace

TEST(UISwitchChapterButton, PagesAndWrapsFiringTheChapterBeforeItIsStoredAndHidesAtTheEnds) {
  PagerKit kit;
  kit.BuildArrows();
  EXPECT_TRUE(kit.Shown(kit.Forward()));
  EXPECT_FALSE(kit.Shown(kit.Backward())) << "chapter 0 has nothing before it";

  kit.Forward().OnButtonClick();
  EXPECT_EQ(kit.Profile().GetCurrentChapter(), 1);
  ASSERT_EQ(kit.Heard.size(), 1u);
  EXPECT_EQ(kit.Heard[0].Chapter, 1);
  EXPECT_EQ(kit.Heard[0].EMode, ESwitchChapterMode::Forward);
  EXPECT_EQ(kit.StoredWhenHeard[0], 0) << "the listeners still find the old chapter";
  EXPECT_TRUE(kit.Shown(kit.Backward()));

  // Paging to closed chapters is allowed; the last chapter hides the forward arrow.
  for (int i = 0; i < 3; ++i) kit.Forward().OnButtonClick();
  // One turn before the loop and three in it: 1 + 3 = 4, the last of the chapters 0 to 4.
  EXPECT_EQ(kit.Profile().GetCurrentChapter(), 4);
  EXPECT_FALSE(kit.Shown(kit.Forward()));
  // Past either end the pager wraps, should it be pressed from code.
  kit.Forward().OnButtonClick();
  // The forward arrow is hidden by now, but a direct call still turns the page: from 4 to 0, and
  // then the backward arrow goes from 0 to 4.
  EXPECT_EQ(kit.Profile().GetCurrentChapter(), 0);
  kit.Backward().OnButtonClick();
  EXPECT_EQ(kit.Profile().GetCurrentChapter(), 4);
  EXPECT_EQ(kit.Heard.back().EMode, ESwitchChapterMode::Backward);
  EXPECT_EQ(kit.StoredWhenHeard.back(), 0);
}

TEST(UISwitchChapterButton, BumpersTurnOnlyTheirOwnShownLiveArrowWhileNoWindowIsOpen) {
  struct Case {
    const char* Why;
    PlayerActionTypes Key;
    bool WindowOpen;
    bool DeadArrows;
    int StartChapter;
    int Chapter;  // stored afterwards
    bool WindowListed = false;  // by the window manager
  };
  // Most cases start on chapter 1, where both arrows are shown, so a press that does nothing can't
  // be put down to a hidden arrow. An open window is tried in two ways, as the key's own flag and
  // as the window manager's answer; either one must stop the turn.
  const Case cases[] = {
      {"right bumper turns forward", PlayerActionTypes::RightBumper, false, false, 1, 2},
      {"left bumper turns backward", PlayerActionTypes::LeftBumper, false, false, 1, 0},
      {"a window is open", PlayerActionTypes::RightBumper, true, false, 1, 1},
      {"a window is listed open, the key unaware", PlayerActionTypes::RightBumper, false, false, 1, 1, true},
      {"the arrows are dead while a cover moves", PlayerActionTypes::RightBumper, false, true, 1, 1},
      {"the backward arrow is hidden on chapter 0", PlayerActionTypes::LeftBumper, false, false, 0, 0},
      {"another key", PlayerActionTypes::Accept, false, false, 1, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    PagerKit kit;
    // Set before the arrows are built, because they decide on construction whether they are shown.
    kit.Profile().SetCurrentChapter(test.StartChapter);
    kit.BuildArrows();
    if (test.DeadArrows)
      for (auto* arrow : kit.Arrows) arrow->Button.Get()->SetInteractable(false);
    kit.Windows.Open = test.WindowListed;
    kit.Key(test.Key, test.WindowOpen);
    EXPECT_EQ(kit.Profile().GetCurrentChapter(), test.Chapter);
    // A turn sounds once, and a press that is ignored stays silent.
    EXPECT_EQ(kit.Sounds.size(), test.Chapter != test.StartChapter ? 1u : 0u);
  }
}

TEST(ChapterCover, ClosedChaptersShowTheLockOverAGreyCoverUntilOpenedAndRefreshOnAProfileChange) {
  PagerKit kit;
  // Levels 0 to 57 are 58 main levels, and the next call adds the bonus levels 60 and 61. That
  // makes 60 completed in all, so chapter 4 would open if the bonus levels were counted by
  // mistake.
  kit.Complete(0, 57);
  kit.Complete(60, 61);
  kit.BuildCovers(5);
  auto locked = [&kit](int chapter) { return kit.Covers[static_cast<size_t>(chapter)]->Lock.Get()->GetGameObject().ActiveSelf(); };
  auto tint = [&kit](int chapter) { return kit.Covers[static_cast<size_t>(chapter)]->Cover.Get()->GetColor(); };
  for (int chapter = 0; chapter < 4; ++chapter) {
    EXPECT_FALSE(locked(chapter)) << chapter;
    EXPECT_EQ(tint(chapter), Engine::Color::White());
  }
  EXPECT_TRUE(locked(4)) << "58 main levels: the two bonus levels do not count";
  EXPECT_EQ(tint(4), ChapterCover::ClosedTint);

  // The covers follow the developer mode at once, without the refresh signal. The mode leaves the
  // progress alone, so switching it off locks chapter 4 again.
  kit.SetDevMode(true);
  EXPECT_FALSE(locked(4));
  kit.SetDevMode(false);
  EXPECT_TRUE(locked(4));

  // Another profile with nothing played: the covers follow on the refresh, chapter 0 stays open.
  kit.Saves->CreateStorage("Second");
  kit.Saves->SetActiveStorageToName("Second");
  kit.Bus.Fire(Game::Managers::GameManager::Signals::UpdateAllChaptersSignal{});
  EXPECT_FALSE(locked(0));
  for (int chapter = 1; chapter < 5; ++chapter) EXPECT_TRUE(locked(chapter)) << chapter;
}

TEST(ChapterContainer, TheStoredCoverComesInAndEachTurnSlidesBothCoversTheWayOfTheArrow) {
  PagerKit kit;
  kit.Profile().SetCurrentChapter(1);
  kit.BuildCovers(3);
  ASSERT_EQ(kit.Covers.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kit.Covers[static_cast<size_t>(i)]->Number, i) << "ordered by name";
  // There are covers for 0, 1 and 2; a chapter without one gives null rather than an error.
  EXPECT_EQ(kit.Container->GetChapterToIndex(5), nullptr);

  kit.Step();  // the container starts
  EXPECT_TRUE(kit.Player(1).IsPlaying("LeftUploadChapters"));
  EXPECT_FALSE(kit.ArrowsLive());
  EXPECT_FALSE(kit.Player(0).IsPlaying());
  // Ten frames of 1/30 s are about 0.33 s, just over the slide's 0.3 s, so the cover has arrived
  // and gone on to its loop.
  kit.Step(10);
  EXPECT_FLOAT_EQ(kit.X(1), 0);
  EXPECT_TRUE(kit.ArrowsLive());
  EXPECT_TRUE(kit.Player(1).IsPlaying("FloatChapter"));

  struct Turn {
    ESwitchChapterMode Mode;
    int To;
    const char* Incoming;
    // -1 for a cover that moves from x 100 down to 0, and 1 for one that moves from -100 up to 0.
    float IncomingSpeedSign;
    const char* Outgoing;
    float OutgoingStartX;
  };
  // Forward: the new cover comes back along its right-hand clip, the old one leaves along its
  // left-hand clip backwards; backward the other way round.
  const Turn turns[] = {
      {ESwitchChapterMode::Forward, 2, "RightDownloadChapters", -1, "LeftUploadChapters", 0},
      {ESwitchChapterMode::Backward, 1, "LeftUploadChapters", 1, "RightDownloadChapters", 0},
  };
  for (const Turn& turn : turns) {
    SCOPED_TRACE(static_cast<int>(turn.Mode));
    // Read before the turn, since the stored chapter is overwritten two lines below.
    const int from = kit.Profile().GetCurrentChapter();
    // Signal first and store second, the order the pager's own arrows keep, so the container still
    // finds the old chapter in the profile while it handles the signal.
    kit.Bus.Fire(ChapterUpdatedSignal{turn.To, turn.Mode});
    kit.Profile().SetCurrentChapter(turn.To);
    EXPECT_TRUE(kit.Player(turn.To).IsPlaying(turn.Incoming));
    EXPECT_TRUE(kit.Player(from).IsPlaying(turn.Outgoing));
    // No frame has passed since the signal, so the cover must be put at the start of its slide at
    // once; otherwise it would show in the wrong place for a moment.
    EXPECT_FLOAT_EQ(kit.X(turn.To), turn.IncomingSpeedSign < 0 ? 100 : -100) << "the incoming cover starts outside";
    EXPECT_FALSE(kit.ArrowsLive());
    // Five frames are about 0.17 s, in the middle of the slide. The six that follow make eleven,
    // about 0.37 s, which is past its end.
    kit.Step(5);
    EXPECT_FALSE(kit.ArrowsLive()) << "dead for the clip's 0.3 s";
    kit.Step(6);
    EXPECT_TRUE(kit.ArrowsLive());
    EXPECT_FLOAT_EQ(kit.X(turn.To), 0);
    // The absolute value serves both turns: going forward the old cover ends at -100, going
    // backward at 100.
    EXPECT_FLOAT_EQ(std::abs(kit.X(from)), 100) << "the old cover is out";
    EXPECT_TRUE(kit.Player(turn.To).IsPlaying("FloatChapter"));
    EXPECT_FALSE(kit.Player(from).IsPlaying());
  }
}

TEST(ChapterContainer, NoCoversOrACoverWithoutClipsAreRefused) {
  PagerKit kit;
  auto& holder = kit.World().Create("Empty");
  auto& container = holder.Add<ChapterContainer>();
  // Caught by hand instead of with EXPECT_THROW, so that the message can be compared too;
  // ADD_FAILURE covers the case that nothing is thrown.
  try {
    container.Construct(kit.Bus, *kit.Saves, {});
    ADD_FAILURE() << "constructed";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "chapteCovers");
  }

  PagerKit bare;
  // Covers without clips get through construction. The refusal comes on the first step, when the
  // container's routine starts, and shows as an error in the log instead of an exception.
  bare.BuildCovers(2, false);
  bare.Step();
  EXPECT_TRUE(bare.Core.Log->Contains(Engine::LogLevel::Error, "Routine failed: animOb")) << "the routine's error is reported";
}
