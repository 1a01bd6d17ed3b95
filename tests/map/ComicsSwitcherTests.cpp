// The comics screen over the booted game's real saves, texts and pack manager (pack 1 on the
// device), with a recording game manager: panels in order, next, skip, the fades, the keys, the seen
// mark and where play goes at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "tests/map/ComicsKit.h"

using ComicsTest::ComicsWorld;
using ComicsTest::GameState;
using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::GamepadInputManager::PlayerActionTypes;
using Game::Managers::InputManager::Signals::InputKeyDownSignal;

namespace {

constexpr double Frame = ComicsWorld::Frame;

// Steps until the screen has sent the player on; the seconds it took.
double RunToTheEnd(ComicsWorld& w, double limit = 30) {
  double seconds = 0;
  // The limit keeps a comics that does not end from hanging the test. The return value is then
  // about the limit, so a caller has to look at Recorder.Changes to know whether the end came.
  while (w.Recorder.Changes.empty() && seconds < limit) {
    w.World->Step();
    seconds += Frame;
  }
  return seconds;
}

}  // namespace

TEST(ComicsSwitcher, PlaysThePanelsInOrderWithTheirCaptionsEachUntilItEnds) {
  ComicsWorld w;
  // A plain return is enough here, as the reason for not being ready has already been recorded as
  // a failure.
  if (!w.Ready()) return;
  // All three animations last 2 s, but the sounds of 1, 2 and 1 s stretch them to speeds of 2, 1
  // and 2, so each panel's time follows its sound.
  auto screen = w.MakeScreen({{.AnimationSeconds = 2, .SoundSeconds = 1.0f, .Key = "comics.0.1"},
                              {.AnimationSeconds = 2, .SoundSeconds = 2.0f, .Key = "comics.0.2"},
                              {.AnimationSeconds = 2, .SoundSeconds = 1.0f, .Key = "comics.0.3"}});
  // The first panel plays from the screen's start; the others wait hidden.
  EXPECT_EQ(screen.Showing(), 0);
  EXPECT_EQ(screen.Caption->GetText(), w.Text("comics.0.1"));
  EXPECT_NE(screen.Caption->GetText(), "comics.0.1") << "the caption is the key's text";
  EXPECT_FALSE(screen.Panels[1]->GetGameObject().ActiveSelf());
  struct Seen {
    int Panel;
    std::string Caption;
  };
  std::vector<Seen> seen;
  double seconds = 0;
  while (w.Recorder.Changes.empty() && seconds < 10) {
    // Looks before stepping, so the first panel is caught at time zero. An entry is added only
    // when the index changes and -1 is passed over, so three panels shown once each give three
    // entries, and a panel coming back would give a fourth.
    const int showing = screen.Showing();
    if (showing >= 0 && (seen.empty() || seen.back().Panel != showing)) seen.push_back({showing, screen.Caption->GetText()});
    w.World->Step();
    seconds += Frame;
  }
  // Has to stop the test on failure, since the loop below indexes three entries.
  ASSERT_EQ(seen.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i].Panel, i);
    EXPECT_EQ(seen[i].Caption, w.Text("comics.0." + std::to_string(i + 1)));
  }
  // 0.95 of each stretched animation: 0.95 + 1.9 + 0.95 s, then a frame before the end.
  EXPECT_NEAR(seconds, 3.8, 5 * Frame);
  EXPECT_EQ(screen.Showing(), -1);
  EXPECT_FALSE(screen.Switcher->IsShowing());
}

TEST(ComicsSwitcher, NextEndsThePanelOnScreenAndOnTheLastPanelEndsTheComics) {
  ComicsWorld w;
  if (!w.Ready()) return;
  // Ten seconds a panel is far longer than the test runs, so a change of panel can only come from
  // a click.
  auto screen = w.MakeScreen({{.AnimationSeconds = 10, .SoundSeconds = 10.0f}, {.AnimationSeconds = 10, .SoundSeconds = 10.0f}});
  w.StepSeconds(0.5);
  ASSERT_EQ(screen.Showing(), 0);
  // Either next button: the tap area and the button with the glyph.
  screen.Next1->Click();
  // A click only leaves a request; the screen acts on it during the next step.
  w.World->Step();
  EXPECT_EQ(screen.Showing(), 1);
  EXPECT_FALSE(screen.Panels[0]->_audio->IsPlaying()) << "the first panel's sound stops";
  // A request that stayed set would end the second panel as well within this half second.
  w.StepSeconds(0.5);
  EXPECT_EQ(screen.Showing(), 1) << "the flag was cleared: the second panel plays on";
  EXPECT_TRUE(w.Recorder.Changes.empty());
  screen.Next2->Click();
  // The limit of 1 s is well below the panel's 10 s, so the end cannot come from the panel running
  // out.
  const double tail = RunToTheEnd(w, 1);
  EXPECT_EQ(screen.Showing(), -1);
  ASSERT_EQ(w.Recorder.Changes.size(), 1u);
  EXPECT_LE(tail, 3 * Frame) << "the end follows a frame after the last panel";
  EXPECT_TRUE(w.Sounds.empty()) << "the buttons only ask; the keys play the click";
}

TEST(ComicsSwitcher, SkipDuringTheFirstPanelStopsItRunsItsFadeOutAndPlaysNoneOfTheRest) {
  ComicsWorld w;
  if (!w.Ready()) return;
  // The second panel asks for a fade-in so that a skip that wrongly went on to it would also
  // disturb the overlay.
  auto screen = w.MakeScreen({{.AnimationSeconds = 10, .SoundSeconds = 10.0f, .FadeOut = true},
                              {.AnimationSeconds = 10, .SoundSeconds = 10.0f, .FadeIn = true},
                              {.AnimationSeconds = 10, .SoundSeconds = 10.0f}});
  w.StepSeconds(0.3);
  screen.Skip->Click();
  bool restShown = false;
  std::vector<float> alphas;
  double seconds = 0;
  while (w.Recorder.Changes.empty() && seconds < 3) {
    w.World->Step();
    seconds += Frame;
    // Checked at every frame, because a panel shown for a moment would be hidden again by the end.
    restShown = restShown || screen.Showing() > 0;
    alphas.push_back(screen.Alpha());
  }
  EXPECT_FALSE(restShown);
  EXPECT_EQ(screen.Showing(), -1);
  ASSERT_EQ(w.Recorder.Changes.size(), 1u);
  // The fade-out's half second and the frame after the last panel.
  EXPECT_NEAR(seconds, 0.5 + Frame, 2.5 * Frame);
  // Guards the index below. alphas[3] is the overlay after four steps, about 0.13 s into a fade of
  // 0.5 s, so roughly a quarter covered.
  ASSERT_GE(alphas.size(), 8u);
  EXPECT_GT(alphas[3], 0.1f);
  EXPECT_LT(alphas[3], 0.9f) << "the overlay fades in over the half second";
  // The overlay is still fully covering when the player is sent on.
  EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
}

TEST(ComicsSwitcher, TheOverlayHidesTheScreenAtStartAndFadesAroundThePanelsThatAskForIt) {
  ComicsWorld w;
  if (!w.Ready()) return;
  auto screen = w.MakeScreen({{.AnimationSeconds = 1, .SoundSeconds = 1.0f, .FadeIn = true, .FadeOut = true},
                              {.AnimationSeconds = 1, .SoundSeconds = 1.0f}});
  // Hidden at once, then faded away over half a second while the first panel already plays.
  EXPECT_FLOAT_EQ(screen.Alpha(), 1.0f);
  EXPECT_EQ(screen.Showing(), 0);
  // Half of the fade. 0.25 s is seven and a half frames, so the whole number stepped gives an
  // alpha of about 0.47 or 0.53, inside the tolerance.
  w.StepSeconds(0.25);
  EXPECT_NEAR(screen.Alpha(), 0.5f, 0.1f);
  // Brings the total to 0.55 s, just past the end of the fade.
  w.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(screen.Alpha(), 0.0f);
  // The first panel ends at 0.95 s: the overlay comes back over half a second, and only then the
  // second panel starts, shown at once.
  w.StepSeconds(0.95 - 0.55 + 0.25);
  // Now at about 1.2 s, 0.25 s into the fade-out that began at 0.95 s: the first panel is already
  // hidden and the second has not started.
  EXPECT_EQ(screen.Showing(), -1);
  EXPECT_NEAR(screen.Alpha(), 0.5f, 0.15f);
  // Reaches about 1.5 s, past the end of the fade-out at 1.45 s. The second panel asks for no
  // fade-in, so the overlay is cleared in one go.
  w.StepSeconds(0.3);
  EXPECT_EQ(screen.Showing(), 1);
  EXPECT_FLOAT_EQ(screen.Alpha(), 0.0f);
}

TEST(ComicsSwitcher, AcceptMovesOnAndRejectSkipsEachWithTheClickWhateverWindowIsOpen) {
  struct Case {
    const char* Why;
    PlayerActionTypes Key;
    bool WindowOpen;
    // With three panels the outcomes differ: 0 means nothing happened, 1 that Accept moved a
    // single panel on, -1 that the rest was dropped.
    int ShowingAfter;  // -1: the comics was skipped
    bool Click;
  };
  const Case cases[] = {
      {"Accept: the next panel", PlayerActionTypes::Accept, false, 1, true},
      {"Accept over an open window", PlayerActionTypes::Accept, true, 1, true},
      {"Reject: skipped", PlayerActionTypes::Reject, false, -1, true},
      {"Reject over an open window", PlayerActionTypes::Reject, true, -1, true},
      {"another key does nothing", PlayerActionTypes::Square, false, 0, false},
      {"nor a bumper", PlayerActionTypes::RightBumper, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // A new world for each case, since the recorder, the sounds and the stored seen mark would
    // otherwise carry over.
    ComicsWorld w;
    if (!w.Ready()) return;
    auto screen = w.MakeScreen({{.AnimationSeconds = 10, .SoundSeconds = 10.0f},
                                {.AnimationSeconds = 10, .SoundSeconds = 10.0f},
                                {.AnimationSeconds = 10, .SoundSeconds = 10.0f}});
    w.StepSeconds(0.2);
    // Leaves only sounds that follow the key.
    w.Sounds.clear();
    // No window is really opened; the flag in the signal is all the screen is told.
    w.World->Bus().Fire(InputKeyDownSignal{c.Key, c.WindowOpen});
    w.StepSeconds(0.2);
    EXPECT_EQ(screen.Showing(), c.ShowingAfter);
    // Compares the whole list, so a click played twice fails as much as a missing one.
    EXPECT_EQ(w.Sounds, c.Click ? std::vector<EUIAudioClip>{EUIAudioClip::ButtonClick} : std::vector<EUIAudioClip>{});
    if (c.ShowingAfter == -1) {
      EXPECT_EQ(w.Recorder.Changes.size(), 1u);
    }
  }
}

TEST(ComicsSwitcher, MarksTheComicsSeenAsItStartsAndGoesOnAsTheFirstOrALaterViewingAndTheDeviceDecide) {
  struct Case {
    const char* Why;
    int NextLevel;
    bool SeenBefore;
    GameState To;
    // The marker lies far from any chapter index, so it cannot be mistaken for an expected one.
    int Chapter;  // -100: the stored chapter stays
  };
  // This world serves only to read the packaged settings, from which the table below computes its
  // levels and chapters.
  ComicsWorld probe;
  if (!probe.Ready()) return;
  const auto settings = probe.Settings();
  const int L = settings.ChapterLength, F = settings.FirstBonusLevel, M = settings.MaxLevel;
  // Rows with plain numbers depend on this length: level 7 is in chapter 7 / 15 = 0 and level 15
  // in chapter 15 / 15 = 1, by whole-number division.
  ASSERT_EQ(L, 15);
  const Case cases[] = {
      {"first viewing of a level on the device: straight in", 0, false, GameState::LevelLoading, -100},
      {"another level of pack 1", 7, false, GameState::LevelLoading, -100},
      {"a level of pack 2, not here: its chapter's map", 15, false, GameState::Map, 1},
      {"seen before: the map of the level's chapter", 0, true, GameState::Map, 0},
      {"seen before, a level of pack 2", 15, true, GameState::Map, 1},
      {"the level before the first bonus level: the map of the chapter it ends", F - 1, false, GameState::Map, F / L - 1},
      {"the last level, first viewing", M, false, GameState::Map, (M + 1) / L - 1},
      {"the last level, seen before", M, true, GameState::Map, M / L - 1},
      {"no level: the map", -1, false, GameState::Map, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    ComicsWorld w;
    if (!w.Ready()) return;
    auto& storage = w.Storage();
    // Starting values that give a wrong write away: chapter 3 differs from the 0 and 1 expected in
    // the plain rows, and from 44 / 15 = 2, the chapter the stored level would give.
    storage.SetCurrentChapter(3);
    storage.SetCurrentLevel(44);
    if (c.SeenBefore) storage.Set("comics_1", true);
    // Also proves that the fresh saves hold no mark of their own, without which a first viewing
    // would not be one.
    ASSERT_EQ(storage.Has("comics_1"), c.SeenBefore);
    // Uses a key other than the default comics_0, so the check for that one below shows that the
    // mark goes under the screen's own key.
    auto screen = w.MakeScreen({{.AnimationSeconds = 1, .SoundSeconds = 1.0f}}, "comics_1", c.NextLevel);
    EXPECT_TRUE(storage.Get<bool>("comics_1", false)) << "seen as soon as it starts";
    EXPECT_FALSE(storage.Has("comics_0"));
    RunToTheEnd(w);
    // Exactly one request, and to this state. A comics that did not end within the limit fails
    // here with an empty list.
    ASSERT_EQ(w.Recorder.Changes, std::vector<GameState>{c.To});
    // The next level is stored even when it is -1, for no level.
    EXPECT_EQ(storage.GetCurrentLevel(), c.NextLevel);
    EXPECT_EQ(storage.GetCurrentChapter(), c.Chapter == -100 ? 3 : c.Chapter);
  }
}
