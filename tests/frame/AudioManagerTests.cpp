/*
 * Drives the audio services through a headless world, 0.1 s of game time per frame, and checks
 * what the fake device, the mixer and the manager's two tracking lists hold afterwards. The
 * fixture tests start sounds through the manager, step frames and watch the handles: a handle
 * turns false once its player has gone back to the pool. Later tests build their own world, to
 * make the scope fail to load, to answer clip loads by hand or to dispose the scope. Timing checks
 * rest on the frame length, so clip lengths and limits such as 0.05 or 0.25 s are picked to fall
 * between frame ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AudioTestWorld.h"
#include "frame/Audio/AudioLoaderPackaged.h"
#include "frame/Audio/AudioUIHandler.h"
#include "frame/Audio/MusicManager.h"
#include "frame/Audio/Signals/AudioSettingsUpdatedSignal.h"
#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Audio/Signals/UIAudioPlaySignalMusicCrowdingOut.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"

using namespace AudioTest;
using Game::Managers::AudioManager::AudioLoaderPackaged;
using Game::Managers::AudioManager::AudioManager;
using Game::Managers::AudioManager::AudioUIHandler;
using Game::Managers::AudioManager::EMixer;
using Game::Managers::AudioManager::EPlayMode;
using Game::Managers::AudioManager::EUIAudioClip;
using Game::Managers::AudioManager::MusicManager;
using Game::Managers::AudioManager::PlayableAudioRef;
using Game::Managers::AudioManager::Signals::AudioSettingsUpdatedSignal;
using Game::Managers::AudioManager::Signals::UIAudioPlaySignal;
using Game::Managers::AudioManager::Signals::UIAudioPlaySignalMusicCrowdingOut;
using Game::Entities::Enums::EResourceType;
using Audio::SourceStatus;

namespace {

// The sound group at the default volume 80: -40 + 0.6 × 50 = -10 dB.
const float DefaultGain = Audio::AudioMixer::DecibelsToGain(-10);

class AudioManagerTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests can resolve services without
  // checking that the scope loaded.
  void SetUp() override { ASSERT_TRUE(world.Start()); }
  AudioManager& Manager() { return world.Manager(); }
  // With the defaults this is an untimed, pausable one-shot that returns to the pool by itself
  // when its clip ends. A timeout above 0 puts the player in CurrentTimeouts instead of
  // CurrentPlayables, which decides the release rule that applies to it.
  PlayableAudioRef Sound(double seconds, float timeout = 0, bool autoDespawn = true, bool ignorePause = false,
                         EPlayMode mode = EPlayMode::Single) {
    return Manager().Play(Clip("sound", seconds), mode, timeout, ignorePause, EMixer::Sound, autoDespawn);
  }
  AudioTestWorld world;
};

}  // namespace

TEST_F(AudioManagerTest, PlayWithoutAClipReturnsNoneAndPlaysNothing) {
  // The returned handle is empty, and neither the device nor the tracking list sees a trace of the
  // call.
  EXPECT_FALSE(Manager().Play(nullptr, EPlayMode::Single, 0, false, EMixer::Sound, true));
  EXPECT_TRUE(world.Heard().empty());
  EXPECT_TRUE(Manager().CurrentPlayables().empty());
}

TEST_F(AudioManagerTest, PlayRoutesToTheGroupAtFullVolumeAndTracksTimedAndUntimedPlayersApart) {
  // Timeout 0 means no time limit, so this player belongs in CurrentPlayables, while the 2 s limit
  // below sends the sound to CurrentTimeouts.
  auto music = Manager().Play(Clip("track", 5), EPlayMode::Loop, 0, true, EMixer::Music, false);
  auto sound = Sound(1, 2.0f);
  ASSERT_TRUE(music);
  ASSERT_TRUE(sound);
  EXPECT_EQ(music->Source()->OutputAudioMixerGroup()->Name(), "Music");
  EXPECT_TRUE(music->Source()->Loop());
  EXPECT_TRUE(music->GetIgnorePause());
  EXPECT_EQ(sound->Source()->OutputAudioMixerGroup()->Name(), "Sound");
  EXPECT_FALSE(sound->Source()->Loop());
  // The player's own volume stays at 1. The -10 dB checked at the end comes from the mixer group,
  // so a settings change can reach sounds that are already playing.
  EXPECT_EQ(sound->GetVolume(), 1.0f);
  ASSERT_EQ(Manager().CurrentPlayables().size(), 1u);
  EXPECT_EQ(Manager().CurrentPlayables()[0], music);
  ASSERT_EQ(Manager().CurrentTimeouts().size(), 1u);
  EXPECT_EQ(Manager().CurrentTimeouts()[0].Key, sound);
  auto heard = world.Heard();
  ASSERT_EQ(heard.size(), 2u);
  for (auto& v : heard) EXPECT_NEAR(v.Gain, DefaultGain, 1e-5) << v.ClipName;
}

// Each frame releases at most one timed player, and the countdown stops there for that frame. From
// 0.25 s, two frames leave 0.05 s on both; the third takes the first below zero and frees it, the
// second keeps its 0.05 s, and the fourth frees the second.
TEST_F(AudioManagerTest, TwoTimedSoundsDueInOneFrameAreReleasedInTwoFramesAndTheLaterIsNotCountedMeanwhile) {
  auto first = Sound(5, 0.25f);
  auto second = Sound(5, 0.25f);
  world.Step(2);  // 0.05 s left each
  ASSERT_EQ(Manager().CurrentTimeouts().size(), 2u);
  world.Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  ASSERT_EQ(Manager().CurrentTimeouts().size(), 1u);
  EXPECT_NEAR(Manager().CurrentTimeouts()[0].Value, 0.05f, 1e-5);  // not counted down in that frame
  world.Step();
  EXPECT_FALSE(second);
  EXPECT_TRUE(Manager().CurrentTimeouts().empty());
  EXPECT_EQ(world.Pool().NumActive(), 0);
}

TEST_F(AudioManagerTest, AtMostOneEndedUntimedPlayerIsReleasedPerFrame) {
  // A 0.05 s clip ends within one 0.1 s frame, so both players are due in the same sweep. The one
  // started first goes back first, the other a frame later.
  auto a = Sound(0.05);
  auto b = Sound(0.05);
  world.Step();  // both ended in the time step; one goes back in the sweep
  EXPECT_EQ(Manager().CurrentPlayables().size(), 1u);
  EXPECT_FALSE(a);
  world.Step();
  EXPECT_FALSE(b);
  EXPECT_TRUE(Manager().CurrentPlayables().empty());
}

// A pause stops the countdown of time limits but not the sweep of ended untimed players. Five
// paused frames are 0.5 s, far beyond the 0.15 s limit, yet the whole limit is still there
// afterwards.
TEST_F(AudioManagerTest, WhilePausedTimedSoundsWaitButEndedUntimedOnesAreStillReleased) {
  auto timed = Sound(5, 0.15f, true, true);  // ignores the pause: it keeps sounding
  // Ignoring the pause lets this clip run to its end while the game is paused, which is what makes
  // it due for release then.
  auto ignoring = Sound(0.05, 0, true, true);
  world.SetPaused(true);
  world.Step(5);
  EXPECT_TRUE(timed);
  EXPECT_NEAR(Manager().CurrentTimeouts()[0].Value, 0.15f, 1e-6);
  EXPECT_FALSE(ignoring);
  world.SetPaused(false);
  // Two running frames use up the limit: 0.15 s falls to 0.05 s, then below zero.
  world.Step(2);
  EXPECT_FALSE(timed);
}

// A sound paused with the game is not finished: the sweep must not take it away, and it goes on
// where it was when the game resumes.
TEST_F(AudioManagerTest, ASoundPausedWithTheGameIsNeverReclaimedAndResumesWhereItWas) {
  auto sound = Sound(0.25);
  world.Step();
  world.SetPaused(true);
  world.Step(10);
  ASSERT_TRUE(sound);
  // IsPlaying stays true while the source reports paused, so a sound held by a pause can be told
  // from one that has ended.
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_TRUE(sound->Source()->IsPaused());
  EXPECT_NEAR(sound->Source()->Time(), 0.1, 1e-5);
  world.SetPaused(false);
  // The clip is 0.25 s long: the position goes from 0.1 to 0.2 s here, and the next frame passes
  // the end, so the player is released.
  world.Step();
  EXPECT_NEAR(sound->Source()->Time(), 0.2, 1e-5);
  world.Step();  // ends
  EXPECT_FALSE(sound);
}

TEST_F(AudioManagerTest, ALoopingUntimedSoundWithoutAutoReleasePlaysUntilStop) {
  auto loop = Sound(0.15, 0, false, false, EPlayMode::Loop);
  // Twenty frames are 2 s, more than thirteen passes through the 0.15 s clip, so a release at the
  // end of a pass would show.
  world.Step(20);
  ASSERT_TRUE(loop);
  EXPECT_TRUE(loop->IsPlaying());
  Manager().Stop(loop);
  EXPECT_FALSE(loop);
  EXPECT_TRUE(world.Heard().empty());
  EXPECT_EQ(world.Pool().NumActive(), 0);
}

TEST_F(AudioManagerTest, StopReleasesATimedPlayerAtOnceAndItsTimeLimitHasNoLaterEffect) {
  auto timed = Sound(5, 0.3f);
  Manager().Stop(timed);
  EXPECT_FALSE(timed);
  EXPECT_TRUE(Manager().CurrentTimeouts().empty());
  // If Stop had left the old 0.3 s limit behind, it would run out within the five frames below and
  // cut off this new sound on the reused player.
  auto next = Sound(5);  // takes the same pooled player
  world.Step(5);
  EXPECT_TRUE(next);
  EXPECT_TRUE(next->IsPlaying());
}

// Callers may keep a player after it went back to the pool; with it they must not stop the sound the
// pool now plays on the same player.
TEST_F(AudioManagerTest, AStaleOrUntrackedPlayerIsIgnoredByStopEvenWhenItsPlayerWasReused) {
  auto old = Sound(0.05);
  // The raw pointer is kept for its identity: the handle turns empty on release, while the player
  // object lives on in the pool.
  auto* player = old.Get();
  world.Step();  // released
  ASSERT_FALSE(old);
  auto fresh = Sound(5);
  ASSERT_EQ(fresh.Get(), player);  // the pool hands out the player returned last
  // The old handle names a player that is busy again, so Stop has to judge the handle and not the
  // player behind it. Otherwise this call would end the fresh sound.
  Manager().Stop(old);
  Manager().Stop(PlayableAudioRef());
  // Spawned straight from the pool, so the manager has it in neither list; Stop leaves it playing
  // instead of returning a player it did not hand out.
  auto foreign = world.Pool().Spawn(Clip("not tracked", 5));
  Manager().Stop(foreign);
  EXPECT_TRUE(fresh);
  EXPECT_TRUE(fresh->IsPlaying());
  EXPECT_TRUE(foreign);
  EXPECT_EQ(Manager().CurrentPlayables().size(), 1u);
}

TEST_F(AudioManagerTest, ThePoolStartsWithTenPlayersAndGrowsWithoutLimit) {
  EXPECT_EQ(world.Pool().NumTotal(), 10);
  std::vector<PlayableAudioRef> refs;
  for (int i = 0; i < 25; ++i) refs.push_back(Sound(5));
  // Fifteen players beyond the first ten bring the total to exactly 25. Growth by doubling would
  // have given 40, so the pool adds just what is asked for, and no running sound is taken over to
  // serve a new one.
  EXPECT_EQ(world.Pool().NumTotal(), 25);
  EXPECT_EQ(world.Pool().NumActive(), 25);
  for (auto& r : refs) EXPECT_TRUE(r);
  EXPECT_EQ(world.Heard().size(), 25u);
}

TEST_F(AudioManagerTest, VolumesReachTheGroupsInDecibelsAndASwitchedOffGroupIsSilent) {
  EXPECT_FLOAT_EQ(world.Decibels("SoundVolume"), -10);  // the fresh profile's 80
  struct Case {
    float Volume;
    float Decibels;
  };
  // The expected values lie on two straight lines that meet at volume 20. Below it, 0 to 20 covers
  // -80 to -40 dB, so 10 gives -60; above it, 20 to 100 covers -40 to 0 dB, so 60 gives -20.
  for (Case c : {Case{20, -40}, Case{0, -80}, Case{100, 0}, Case{60, -20}, Case{10, -60}}) {
    world.Bus().Fire(AudioSettingsUpdatedSignal{true, true, c.Volume, c.Volume});
    EXPECT_NEAR(world.Decibels("SoundVolume"), c.Decibels, 1e-4) << c.Volume;
    EXPECT_NEAR(world.Decibels("MusicVolume"), c.Decibels, 1e-4) << c.Volume;
  }
  // The flag wins over the volume: at 100 the group would be at 0 dB, but switched off it goes to
  // -80 dB. The other group is not affected.
  world.Bus().Fire(AudioSettingsUpdatedSignal{false, true, 100, 100});
  EXPECT_EQ(world.Decibels("SoundVolume"), -80);
  EXPECT_EQ(world.Decibels("MusicVolume"), 0);
  world.Bus().Fire(AudioSettingsUpdatedSignal{true, false, 100, 100});
  EXPECT_EQ(world.Decibels("MusicVolume"), -80);

  // PreprocessVolume takes the volume as a fraction, so 0.6 is the setting 60: -40 + 0.4 × 50 =
  // -20 dB.
  EXPECT_FLOAT_EQ(AudioManager::PreprocessVolume(0.6f), -20);
  // Remap carries the relative position over: 5 is halfway from 0 to 10, and 150 is halfway from
  // 100 to 200.
  EXPECT_FLOAT_EQ(AudioManager::Remap(5, 0, 10, 100, 200), 150);
}

TEST_F(AudioManagerTest, PlayersPauseWithTheGameUnlessTheyIgnoreItAndOneStartedWhilePausedPlaysOn) {
  auto follows = Sound(5);
  auto ignores = Sound(5, 0, true, true);
  world.SetPaused(true);
  EXPECT_TRUE(follows->Source()->IsPaused());
  EXPECT_FALSE(ignores->Source()->IsPaused());
  // Pausing acts on the players that exist when the signal arrives. A sound started afterwards is
  // not held, although the game is already paused.
  auto late = Sound(5);  // started during the pause
  world.Step();
  EXPECT_FALSE(late->Source()->IsPaused());
  world.SetPaused(true);  // the next pause signal reaches it
  EXPECT_TRUE(late->Source()->IsPaused());
  world.SetPaused(false);
  EXPECT_FALSE(follows->Source()->IsPaused());
  EXPECT_FALSE(late->Source()->IsPaused());
  EXPECT_EQ(world.Device->Audible().size(), 3u);
}

TEST_F(AudioManagerTest, FadeFromToSetsTheStartAtOnceAndTweensAfterTheDelay) {
  auto p = Sound(10, 0, false);
  p->FadeFromTo(0, 1, 0.4f, 0.2f);
  EXPECT_EQ(p->GetVolume(), 0.0f);
  world.Step(2);  // the first step reads the start; then the delay
  EXPECT_EQ(p->GetVolume(), 0.0f);
  // The 0.2 s and 0.4 s of the call add up to 0.6 s. Together with the frame that reads the start,
  // the eight frames stepped in all are enough to reach the end value.
  world.Step(6);
  EXPECT_FLOAT_EQ(p->GetVolume(), 1.0f);
  p->FadeFromTo(1, 0, 0.2f, 0);
  // Both fades would write the same volume. A steady 0.5 at the end shows that the earlier fade to
  // 0 was dropped and did not run on beside this one.
  p->FadeFromTo(0.5f, 0.5f, 0.2f, 0);  // replaces the one under way
  world.Step(4);
  EXPECT_FLOAT_EQ(p->GetVolume(), 0.5f);
}

TEST_F(AudioManagerTest, ARandomPositionLiesInTheFirstHalfOfTheClip) {
  auto p = Sound(4, 0, false);
  // With positions drawn evenly from the whole 4 s clip, each draw would pass 2 s about half the
  // time, so fifty draws all but rule out a range that is too wide.
  for (int i = 0; i < 50; ++i) {
    p->SetRandomPosition();
    EXPECT_GE(p->Source()->Time(), 0.0f);
    EXPECT_LE(p->Source()->Time(), 2.0f);
  }
}

// The scene is loaded directly and not through Start, because Start would record the expected load
// failure as a test failure.
TEST(AudioManager, APlayerTemplateWithoutAnAudioSourceFailsTheScopeNamingTheTemplate) {
  AudioTestWorld::Options options;
  // The template has a root object with a name and no components. The installer list below points
  // the player prefab at it.
  options.Files = {{"prefabs/Silent.json", R"({"root": {"name": "Silent"}})"}};
  options.Installers = R"("AudioSettingsInstaller",
      {"type": "AudioManagerInstaller", "settings": {"PlayablePrefab": {"prefab": "prefabs/Silent.json"}}})";
  AudioTestWorld world(options);
  auto op = world.engine->Scenes().LoadSceneAsync("app", Engine::LoadSceneMode::Single);
  world.Step(2);
  // The message may surface as the load's error or as a log entry, and either one satisfies the
  // check.
  bool named = op->Error().find("prefabs/Silent.json: the player template has no AudioSource") != std::string::npos;
  for (auto& e : world.Log->Entries())
    named |= e.Text.find("prefabs/Silent.json: the player template has no AudioSource") != std::string::npos;
  EXPECT_TRUE(named) << op->Error();
}

TEST(AudioManager, AnUnknownMixerGroupFailsTheInstallerNamingTheField) {
  AudioTestWorld::Options options;
  // The template is the valid one here, so the unknown group name is what stops the load. The
  // error has to name the settings field, so that whoever edits the JSON can find it.
  options.Installers = R"("AudioSettingsInstaller",
      {"type": "AudioManagerInstaller", "settings": {"PlayablePrefab": {"prefab": "prefabs/PlayableAudio.json"},
                                                    "MusicMixer": "Tunes"}})";
  AudioTestWorld world(options);
  auto op = world.engine->Scenes().LoadSceneAsync("app", Engine::LoadSceneMode::Single);
  world.Step(2);
  EXPECT_NE(op->Error().find("MusicMixer: no mixer group \"Tunes\""), std::string::npos) << op->Error();
}

TEST(AudioUIHandler, InterfaceSoundsPlayOnceLoadedOnTheSoundGroupAndKeepPlayingThroughPauses) {
  AudioTestWorld world;
  ASSERT_TRUE(world.Start());
  // A signal for a clip that has not loaded is dropped and not queued: after the loads arrive, the
  // second click is the one voice heard.
  world.Bus().Fire(UIAudioPlaySignal{EUIAudioClip::ButtonClick});  // before the clips arrived
  EXPECT_TRUE(world.Heard().empty());
  world.Step();  // the loads answer in the async step
  auto& handler = world.Resolve<AudioUIHandler>();
  for (int i = 0; i < Game::Managers::AudioManager::EUIAudioClipCount; ++i)
    EXPECT_TRUE(handler.HasLoaded(static_cast<EUIAudioClip>(i))) << i;
  world.Bus().Fire(UIAudioPlaySignal{EUIAudioClip::ButtonClick});
  auto heard = world.Heard();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].ClipName, "assets/audio/content/other/buttonclick.wav");
  EXPECT_EQ(world.Manager().CurrentPlayables()[0]->Source()->OutputAudioMixerGroup()->Name(), "Sound");
  EXPECT_TRUE(world.Manager().CurrentPlayables()[0]->GetAutoDespawn());
  world.SetPaused(true);
  // Audible leaves out voices held by a pause, while Heard counts them too. Comparing the two
  // shows who was paused.
  EXPECT_EQ(world.Device->Audible().size(), 1u);  // IsIgnorePause is true unless the sender says so

  // Fired during the pause, this sound starts out playing. The repeated SetPaused then holds it,
  // which leaves one audible voice out of two heard.
  world.Bus().Fire(UIAudioPlaySignal{EUIAudioClip::ChestOpen, false});
  world.SetPaused(true);
  EXPECT_EQ(world.Device->Audible().size(), 1u);
  EXPECT_EQ(world.Heard().size(), 2u);
}

// The fake loader gives clips of known length, 20 s of music and a 1 s fanfare, so the moment the
// music returns can be worked out in frames.
TEST(AudioUIHandler, ADuckingSoundPlaysOnTheMusicGroupAndTheMusicComesBackAfterHalfItsLength) {
  AudioTestWorld::Options options;
  options.FakeLoader = true;
  AudioTestWorld world(options);
  ASSERT_TRUE(world.Start());
  world.ChangeState(Game::Managers::GameManager::GameState::Splash, Game::Managers::GameManager::GameState::Menu);
  // Complete returns false without an open request, so these asserts also prove that the state
  // change asked for the menu track and that the interface sounds asked for theirs.
  ASSERT_TRUE(world.Loader.Complete("Music/Menu", Clip("menu", 20)));
  ASSERT_TRUE(world.Loader.Complete("Other/PreVictory", Clip("fanfare", 1.0)));
  auto& music = world.Resolve<MusicManager>();
  auto track = music.CurrentPlayable();
  ASSERT_TRUE(track);
  // One second lets the track reach full volume first; without it, the drop to 0 below could not
  // be told from a fade-in still under way.
  world.Step(10);
  EXPECT_FLOAT_EQ(track->GetVolume(), 1.0f);

  world.Bus().Fire(UIAudioPlaySignalMusicCrowdingOut{EUIAudioClip::PreVictory});
  EXPECT_EQ(track->GetVolume(), 0.0f);  // ducked at once
  auto& playables = world.Manager().CurrentPlayables();
  ASSERT_EQ(playables.size(), 2u);
  // The fanfare shares the Music group with the track, so ducking works on the track's own volume.
  // Turning the group down would silence the fanfare as well.
  EXPECT_EQ(playables[1]->Source()->OutputAudioMixerGroup()->Name(), "Music");
  world.Step(5);  // 0.5 s: half the sound's length
  EXPECT_EQ(track->GetVolume(), 0.0f);
  // Four more frames reach 0.9 s, so the music is back at full volume before the 1 s fanfare has
  // ended.
  world.Step(4);
  EXPECT_FLOAT_EQ(track->GetVolume(), 1.0f);
}

TEST(AudioLoaderPackaged, ClipsArriveInALaterFrameAndAMissingOneArrivesAsNoneWithOneWarning) {
  AudioTestWorld world;
  ASSERT_TRUE(world.Start());
  auto& loader = world.Resolve<AudioLoaderPackaged>();
  std::shared_ptr<const Audio::AudioClip> click;
  int answers = 0;
  int none = 0;
  loader.LoadAudioClipAsync("Other/ButtonClick", [&](auto clip) {
    click = clip;
    ++answers;
  });
  // Two requests for the same missing clip each get their own empty answer, while the log below
  // holds a single warning for the path.
  for (int i = 0; i < 2; ++i) {
    loader.LoadAudioClipAsync("Other/Nope", [&](auto clip) {
      none += clip == nullptr;
      ++answers;
    });
  }
  EXPECT_EQ(answers, 0);  // never inside the call
  world.Step();
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(none, 2);
  ASSERT_NE(click, nullptr);
  EXPECT_GT(click->Length(), 0.0f);
  EXPECT_EQ(world.Log->Count("Audio clip \"assets/audio/content/other/nope.wav\" is not in the packaged data"), 1);

  // This request is still open when the loader is disposed. Its callback must not run in the next
  // frame, when the objects it refers to may be gone in a real shutdown.
  loader.LoadAudioClipAsync("Other/ButtonClick", [&](auto) { ++answers; });
  loader.Dispose();
  world.Step();
  EXPECT_EQ(answers, 3);  // dropped after the dispose
}

TEST(AudioLoaderPackaged, ResourcePickupsUseTheirOwnClipForFoodAndWoodAndTheUniversalOneOtherwise) {
  struct Case {
    EResourceType Type;
    const char* Path;
  };
  for (Case c : {Case{EResourceType::Food, "assets/audio/content/resourcesitem/food.wav"},
                 Case{EResourceType::Wood, "assets/audio/content/resourcesitem/wood.wav"},
                 Case{EResourceType::Gold, "assets/audio/content/resourcesitem/universal.wav"},
                 Case{EResourceType::SpellPoint, "assets/audio/content/resourcesitem/universal.wav"}}) {
    // The path function is static and needs no world. Gold and SpellPoint stand for the types
    // without a clip of their own.
    EXPECT_EQ(AudioLoaderPackaged::ResourcesClipPath(c.Type), c.Path);
  }
  // The name is lowercased, put under the content folder and given the .wav ending, so callers can
  // keep names such as Other/ButtonClick.
  EXPECT_EQ(AudioLoaderPackaged::ClipPath("Other/ButtonClick"), "assets/audio/content/other/buttonclick.wav");
}

// Every clip name the game asks the loader for has a generated clip that decodes.
TEST(AudioContent, EveryClipTheGameAsksForIsPackagedAndDecodes) {
  Engine::MemoryPackagedData data;
  AudioTestWorld::LoadContent(data);
  // This list is kept by hand: a clip name newly used in the game has to be added here to be
  // covered. The interface clips below come from the enum, so a new enumerator is picked up by
  // itself.
  std::vector<std::string> names = {"Other/end_time", "Other/red_time", "Other/ClickTask", "Other/ErrorTask",
                                    "Goal/Updated", "Goal/Completed", "Spells/AccelerationClick",
                                    "Spells/AdditionalResourcesClick", "Spells/AdditionalWorkerClick",
                                    "Spells/BonusResourcesClick", "Spells/SpellReady", "Music/Menu", "Music/Comics",
                                    "Music/Victory", "Music/Gameplay1", "Music/Gameplay2"};
  for (int i = 0; i < Game::Managers::AudioManager::EUIAudioClipCount; ++i)
    names.push_back("Other/" + ToString(static_cast<EUIAudioClip>(i)));
  std::vector<std::string> paths;
  for (auto& n : names) paths.push_back(AudioLoaderPackaged::ClipPath(n));
  // Three types reach the three distinct pickup files, since Gold resolves to the universal one.
  for (auto t : {EResourceType::Food, EResourceType::Wood, EResourceType::Gold})
    paths.push_back(AudioLoaderPackaged::ResourcesClipPath(t));
  for (auto& path : paths) {
    auto bytes = data.ReadBytes(path);
    // A fatal check, because the bytes are dereferenced right below.
    ASSERT_TRUE(bytes) << path;
    std::string error;
    auto clip = Audio::DecodeWav(*bytes, path, error);
    ASSERT_NE(clip, nullptr) << error;
    // The bounds catch clips that decode but are practically empty, or far longer than the content
    // is meant to be.
    EXPECT_GT(clip->Length(), 0.02f) << path;
    EXPECT_LT(clip->Length(), 15.0f) << path;
  }
}

TEST(AudioManager, ThePlayersAndTheirSourcesGoWithTheScope) {
  AudioTestWorld world;
  ASSERT_TRUE(world.Start());
  EXPECT_NE(world.engine->GetWorld().FindByName("PlayableAudioPool", true), nullptr);
  // The ten sources are those of the players the pool creates up front, before any sound has been
  // asked for.
  EXPECT_EQ(world.AudioSystem->SourceCount(), 10);
  world.contexts->DisposeAll();
  // The check follows a full frame, so it requires the pool object and its sources to be gone by
  // then, not already inside DisposeAll.
  world.Step();
  EXPECT_EQ(world.engine->GetWorld().FindByName("PlayableAudioPool", true), nullptr);
  EXPECT_EQ(world.AudioSystem->SourceCount(), 0);
}
