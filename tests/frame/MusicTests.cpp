/*
 * Checks which music track each change of game state starts, keeps or ends, and how it fades. Most
 * tests use a fake loader: a state change leaves a clip request, the test answers it with a clip
 * of known length, and then looks at the playing voices, the current track and the player pool.
 * Time moves only through world.Step, so fades and track ends fall on countable steps. The last
 * test loads the real content instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestWorld.h"
#include "frame/Audio/MusicManager.h"

using namespace AudioTest;
using Game::Managers::AudioManager::MusicManager;
using Game::Managers::GameManager::GameState;

namespace {

// Music with clip loads the test answers: each track lasts `TrackSeconds`.
class MusicTest : public ::testing::Test {
 protected:
  static constexpr double TrackSeconds = 3.0;
  MusicTest() : world(Options()) {}
  // Static because it is called to build world, before that member exists.
  static AudioTestWorld::Options Options(bool enabled = true) {
    AudioTestWorld::Options o;
    o.FakeLoader = true;
    o.Installers = R"("AudioSettingsInstaller",
      {"type": "AudioManagerInstaller", "settings": {"PlayablePrefab": {"prefab": "prefabs/PlayableAudio.json"}}},
      )" + AudioTestWorld::MusicInstaller(enabled);
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(world.Start());
    world.Loader.Requests.clear();  // the interface sounds; not wanted here
  }
  MusicManager& Music() { return world.Resolve<MusicManager>(); }
  // Enters `to` and answers the music load it asked for; returns the track's name, or "" when
  // nothing was asked.
  std::string Enter(GameState from, GameState to) {
    // Looks at the front request alone, so one left open by an earlier change would be taken for
    // this one. Tests that want loads to stay open call world.ChangeState themselves.
    world.ChangeState(from, to);
    if (world.Loader.Requests.empty()) return "";
    std::string name = world.Loader.Requests.front().Name;
    world.Loader.Complete(name, Clip(name, TrackSeconds));
    return name;
  }
  // The clip names the headless device plays or holds.
  std::vector<std::string> Playing() {
    std::vector<std::string> out;
    for (auto& v : world.Heard()) out.push_back(v.ClipName);
    return out;
  }
  // A step is 0.1 s, so a track of 3 s needs 30 steps; the one added carries it past the end, 31
  // in all.
  void PlayToTheEnd() { world.Step(static_cast<int>(TrackSeconds / 0.1) + 1); }

  AudioTestWorld world;
};

}  // namespace

TEST_F(MusicTest, TheMenuTrackIgnoresThePauseFadesInFromARandomPointAndIsNotAutoReleased) {
  EXPECT_EQ(Enter(GameState::Splash, GameState::Menu), "Music/Menu");
  auto track = Music().CurrentPlayable();
  ASSERT_TRUE(track);
  EXPECT_EQ(track->Source()->OutputAudioMixerGroup()->Name(), "Music");
  EXPECT_TRUE(track->GetIgnorePause());
  EXPECT_FALSE(track->GetAutoDespawn());
  EXPECT_EQ(track->GetVolume(), 0.0f);
  EXPECT_GE(track->Source()->Time(), 0.0f);
  // The random starting point lies in the first half of the clip, here between 0 and 1.5 s.
  EXPECT_LE(track->Source()->Time(), TrackSeconds / 2);
  world.SetPaused(true);
  // Six steps, 0.6 s, complete the fade even though the game is paused.
  world.Step(6);
  EXPECT_FLOAT_EQ(track->GetVolume(), 1.0f);
  EXPECT_FALSE(track->Source()->IsPaused());
  EXPECT_EQ(Playing(), std::vector<std::string>{"Music/Menu"});
}

TEST_F(MusicTest, TheMenuTrackPlaysOnThroughMapPuzzleCabinetCreditsAndLevelLoading) {
  Enter(GameState::Splash, GameState::Menu);
  auto track = Music().CurrentPlayable();
  for (auto [from, to] : std::vector<std::pair<GameState, GameState>>{{GameState::Menu, GameState::Map},
                                                                      {GameState::Map, GameState::Puzzle},
                                                                      {GameState::Puzzle, GameState::Cabinet},
                                                                      {GameState::Cabinet, GameState::Title},
                                                                      {GameState::Title, GameState::LevelLoading}}) {
    EXPECT_EQ(Enter(from, to), "");
  }
  EXPECT_EQ(Music().CurrentPlayable(), track);
  // Equal handles alone would not show that the track is still playing; a handle turns false once
  // its player returns to the pool.
  EXPECT_TRUE(track);
}

TEST_F(MusicTest, TheBriefingStartsAGameplayTrackFromTheStartAndARestartDrawsANewOne) {
  Enter(GameState::Splash, GameState::Menu);
  std::string first = Enter(GameState::LevelLoading, GameState::PreGameplay);
  EXPECT_TRUE(first == "Music/Gameplay1" || first == "Music/Gameplay2") << first;
  auto track = Music().CurrentPlayable();
  EXPECT_EQ(track->Source()->Time(), 0.0f);
  EXPECT_EQ(Playing(), std::vector<std::string>{first});
  EXPECT_EQ(Enter(GameState::PreGameplay, GameState::Gameplay), "");
  EXPECT_EQ(Enter(GameState::Gameplay, GameState::GameOver), "");
  EXPECT_EQ(Enter(GameState::GameOver, GameState::LevelLoading), "");
  std::string second = Enter(GameState::LevelLoading, GameState::PreGameplay);
  // The draw may pick the same clip again, so the names are not compared. That a load was asked
  // for, and that the old handle is dead, shows that a new track started.
  EXPECT_NE(second, "");
  EXPECT_FALSE(track);  // the first track's player went back to the pool
  EXPECT_EQ(Playing(), std::vector<std::string>{second});
}

TEST_F(MusicTest, LeavingALevelForTheMapKeepsTheGameplayMusicAndItsEndBringsAnotherGameplayTrack) {
  Enter(GameState::LevelLoading, GameState::PreGameplay);
  Enter(GameState::PreGameplay, GameState::Gameplay);
  auto track = Music().CurrentPlayable();
  EXPECT_EQ(Enter(GameState::Gameplay, GameState::Map), "");
  EXPECT_EQ(Music().CurrentPlayable(), track);
  PlayToTheEnd();
  // The end of the track asks for the next one by itself, without a state change. That load is not
  // answered here, so no player is in use below.
  ASSERT_EQ(world.Loader.Requests.size(), 1u);
  std::string next = world.Loader.Requests.front().Name;
  EXPECT_TRUE(next == "Music/Gameplay1" || next == "Music/Gameplay2") << next;
  EXPECT_EQ(world.Pool().NumActive(), 0);  // the ended track was given back, not leaked
}

TEST_F(MusicTest, TheVictoryTrackPlaysOnceAndThenTheGameStaysSilentUntilTheNextChange) {
  Enter(GameState::PreGameplay, GameState::Gameplay);
  EXPECT_EQ(Enter(GameState::Gameplay, GameState::Victory), "Music/Victory");
  EXPECT_TRUE(Music().VictoryAlreadyPlay());
  EXPECT_EQ(Music().CurrentPlayable()->Source()->Time(), 0.0f);
  PlayToTheEnd();
  EXPECT_TRUE(world.Loader.Requests.empty());
  // Five more seconds, to show that nothing starts later either.
  world.Step(50);
  EXPECT_TRUE(Playing().empty());
  EXPECT_FALSE(Music().CurrentPlayable());
  EXPECT_EQ(world.Pool().NumActive(), 0);
}

TEST_F(MusicTest, ComicsPlayTheirTrackAtAFifthExceptAfterAVictoryWhichPlaysTheMenuTrack) {
  Enter(GameState::Gameplay, GameState::Victory);
  EXPECT_EQ(Enter(GameState::Victory, GameState::Comics), "Music/Menu");
  EXPECT_FALSE(Music().VictoryAlreadyPlay());
  // The menu track is asked for again although it was already playing: leaving the comics starts
  // the music anew.
  EXPECT_EQ(Enter(GameState::Comics, GameState::Map), "Music/Menu");  // leaving the comics
  EXPECT_EQ(Enter(GameState::Map, GameState::Comics), "Music/Comics");
  auto track = Music().CurrentPlayable();
  world.Step(10);
  EXPECT_FLOAT_EQ(track->GetVolume(), 0.2f);
  // The track starts at 1.5 s at the latest and has since played ten steps, 1.0 s, so 2.5 s is the
  // limit.
  EXPECT_LE(track->Source()->Time(), TrackSeconds / 2 + 1.0);
  EXPECT_EQ(Enter(GameState::Menu, GameState::Comics), "Music/Comics");
}

// A track asked for before the previous request answered must not add a second track, nor leave
// the earlier one playing untracked.
TEST_F(MusicTest, ATrackStillLoadingWhenTheMusicChangesIsDroppedWhenItArrives) {
  world.ChangeState(GameState::Splash, GameState::Menu);
  world.ChangeState(GameState::LevelLoading, GameState::PreGameplay);
  ASSERT_EQ(world.Loader.Requests.size(), 2u);
  std::string gameplay = world.Loader.Requests.back().Name;
  // The newer request is answered first, so the menu clip arrives when a gameplay track is already
  // kept. One voice, one pool player and one entry in the manager show that it left nothing
  // behind.
  world.Loader.Complete(gameplay, Clip(gameplay, TrackSeconds));
  world.Loader.Complete("Music/Menu", Clip("Music/Menu", TrackSeconds));  // late
  EXPECT_EQ(Playing(), std::vector<std::string>{gameplay});
  EXPECT_EQ(world.Pool().NumActive(), 1);
  EXPECT_EQ(world.Manager().CurrentPlayables().size(), 1u);
}

TEST_F(MusicTest, AClipThatDoesNotLoadLeavesSilenceUntilTheNextChange) {
  world.ChangeState(GameState::Splash, GameState::Menu);
  world.Loader.Complete("Music/Menu", nullptr);
  // A second of steps brings no new request: a failed load is not tried again until the state
  // changes.
  world.Step(10);
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(world.Loader.Requests.empty());
  EXPECT_NE(Enter(GameState::LevelLoading, GameState::PreGameplay), "");
  EXPECT_EQ(Playing().size(), 1u);
}

TEST_F(MusicTest, FadesActOnlyOnAKeptTrack) {
  // With no track yet both calls do nothing, and they leave no fade waiting for the menu track,
  // which is at full volume after its usual six steps.
  Music().FadeOut();
  Music().FadeIn(0.5f);
  Enter(GameState::Splash, GameState::Menu);
  world.Step(6);
  auto track = Music().CurrentPlayable();
  Music().FadeOut();
  EXPECT_EQ(track->GetVolume(), 1.0f);
  world.Step(3);
  EXPECT_EQ(track->GetVolume(), 0.0f);
  Music().FadeIn(0.3f);
  // The argument of FadeIn is a delay, not a length: for three steps, 0.3 s, the volume stays at
  // 0, and the next three bring it to 1. As a length it would already have reached 1 here.
  world.Step(3);
  EXPECT_EQ(track->GetVolume(), 0.0f);
  world.Step(3);
  EXPECT_FLOAT_EQ(track->GetVolume(), 1.0f);
}

// Builds its own world, since the fixture's has music enabled.
TEST(Music, WithMusicDisabledEveryRestartStopsTheTrackAndNothingPlays) {
  auto options = AudioTestOptions();
  options.FakeLoader = true;
  options.Installers = R"("AudioSettingsInstaller",
      {"type": "AudioManagerInstaller", "settings": {"PlayablePrefab": {"prefab": "prefabs/PlayableAudio.json"}}},
      )" + MusicInstaller(false);
  AudioTestWorld world(options);
  ASSERT_TRUE(world.Start());
  world.Loader.Requests.clear();
  for (auto to : {GameState::Menu, GameState::PreGameplay, GameState::Victory, GameState::Comics}) {
    world.ChangeState(GameState::Map, to);
    EXPECT_TRUE(world.Loader.Requests.empty());
  }
  EXPECT_TRUE(world.Heard().empty());
}

TEST(Music, TheAuthoredTracksOfTheContentPlay) {
  AudioTestWorld world;
  ASSERT_TRUE(world.Start());
  world.ChangeState(GameState::Splash, GameState::Menu);
  world.Step();
  auto heard = world.Heard();
  ASSERT_EQ(heard.size(), 1u);
  // Without the fake loader the clip carries the path of its content file, not the "Music/Menu"
  // name that is requested in the tests above.
  EXPECT_EQ(heard[0].ClipName, "assets/audio/content/music/menu.wav");
}
