/*
 * Checks that the audio settings follow the active save profile and announce all four values in
 * one signal. The fixture needs no engine: it joins the settings to in-memory profiles and a
 * signal bus and records each announcement in order, so whole sequences can be compared.
 * Initialize makes the first announcement, setters write through to the profile, and Tick notices
 * a profile switch. The last test uses the full audio world to follow the values down to the
 * mixer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestWorld.h"
#include "frame/Audio/AudioSettings.h"
#include "frame/Audio/Signals/AudioSettingsUpdatedSignal.h"
#include "platform/di/SignalBus.h"

using Game::Managers::AudioManager::AudioSettings;
using Game::Managers::AudioManager::Signals::AudioSettingsUpdatedSignal;
using Game::Managers::SaveManager::ISaveManager;
using Game::Managers::SaveManager::ISaveStorage;

namespace Game::Managers::AudioManager::Signals {
// The comparison and the printer stand in the signal's own namespace because gtest finds them by
// argument-dependent lookup. Exact float comparison is fine here, as the volumes are small whole
// numbers passed on unchanged.
bool operator==(const AudioSettingsUpdatedSignal& a, const AudioSettingsUpdatedSignal& b) {
  return a.SoundFlag == b.SoundFlag && a.MusicFlag == b.MusicFlag && a.SoundVolume == b.SoundVolume &&
         a.MusicVolume == b.MusicVolume;
}
void PrintTo(const AudioSettingsUpdatedSignal& s, std::ostream* os) {
  *os << "{" << s.SoundFlag << ", " << s.MusicFlag << ", " << s.SoundVolume << ", " << s.MusicVolume << "}";
}
}  // namespace Game::Managers::AudioManager::Signals

namespace {

using Profiles = AudioTest::TestSaves;

struct AudioSettingsTest : ::testing::Test {
  // The body runs after the settings object is constructed but before a test calls Initialize, so
  // the first announcement is recorded. The signal is declared before it is subscribed to.
  AudioSettingsTest() {
    bus.DeclareSignal<AudioSettingsUpdatedSignal>();
    subscription = bus.Subscribe<AudioSettingsUpdatedSignal>([this](const AudioSettingsUpdatedSignal& s) {
      signals.push_back(s);
    });
  }
  Profiles profiles;
  DI::SignalBus bus;
  std::vector<AudioSettingsUpdatedSignal> signals;
  // Declared after the bus and the signal list, so it is destroyed before both, and its handler
  // cannot write into a list that is gone.
  DI::Subscription subscription;
  AudioSettings settings{profiles, bus};
};

}  // namespace

TEST_F(AudioSettingsTest, AFreshProfileReadsSoundAndMusicOnAtEightyAndStartAnnouncesThem) {
  settings.Initialize();
  EXPECT_TRUE(settings.SoundEnabled());
  EXPECT_TRUE(settings.MusicEnabled());
  EXPECT_EQ(settings.SoundVolume(), 80);
  EXPECT_EQ(settings.MusicVolume(), 80);
  EXPECT_EQ(signals, (std::vector<AudioSettingsUpdatedSignal>{{true, true, 80, 80}}));
}

TEST_F(AudioSettingsTest, EachSetterStoresSavesAndAnnouncesAllFourValuesEvenWithoutAChange) {
  // Stored before Initialize, so the 35 in the announcements below proves that the value was read
  // from the profile.
  profiles.Player.SetMusicVolume(35);
  settings.Initialize();
  signals.clear();
  settings.SetSoundEnabled(false);
  EXPECT_FALSE(profiles.Player.GetSoundEnabled());
  EXPECT_EQ(profiles.Saves, 1);
  EXPECT_FALSE(settings.SoundEnabled());
  EXPECT_TRUE(settings.MusicEnabled());
  // The same value again still costs a save and a signal, which is why five setter calls give five
  // saves and the first two announcements are equal.
  settings.SetSoundEnabled(false);
  settings.SetMusicEnabled(false);
  settings.SetSoundVolume(10);
  settings.SetMusicVolume(90);
  EXPECT_EQ(profiles.Saves, 5);
  EXPECT_EQ(signals, (std::vector<AudioSettingsUpdatedSignal>{{false, true, 80, 35},
                                                              {false, true, 80, 35},
                                                              {false, false, 80, 35},
                                                              {false, false, 10, 35},
                                                              {false, false, 10, 90}}));
  EXPECT_FALSE(profiles.Player.GetMusicEnabled());
  EXPECT_EQ(profiles.Player.GetSoundVolume(), 10);
  EXPECT_EQ(profiles.Player.GetMusicVolume(), 90);
}

// Switching profile must not carry one player's settings into another's storage.
TEST_F(AudioSettingsTest, AnotherActiveProfileIsReadAndAnnouncedBeforeAnythingIsWrittenToIt) {
  // The two profiles differ in several values, so one that leaks across the switch would show up
  // in the wrong storage.
  profiles.Player.SetMusicEnabled(false);
  profiles.Player.SetSoundVolume(20);
  profiles.Other.SetMusicVolume(55);
  settings.Initialize();
  profiles.Active = &profiles.Other;
  signals.clear();
  // No Tick has run since the switch, so the setter itself has to load the other profile first.
  // Otherwise it would combine the new volume with the first player's music-off setting.
  settings.SetSoundVolume(30);  // in the same frame as the switch
  EXPECT_TRUE(profiles.Other.GetMusicEnabled());
  EXPECT_EQ(profiles.Other.GetMusicVolume(), 55);
  EXPECT_EQ(profiles.Other.GetSoundVolume(), 30);
  EXPECT_EQ(profiles.Player.GetSoundVolume(), 20);
  // Loading the other profile and changing its volume give one combined announcement, not one
  // each.
  EXPECT_EQ(signals, (std::vector<AudioSettingsUpdatedSignal>{{true, true, 30, 55}}));

  profiles.Active = &profiles.Player;
  signals.clear();
  settings.Tick();  // the next frame notices the switch back by itself
  // Music volume reads 80 because this profile never stored one; music off and sound volume 20 are
  // its own values.
  EXPECT_EQ(signals, (std::vector<AudioSettingsUpdatedSignal>{{true, false, 20, 80}}));
  EXPECT_FALSE(settings.MusicEnabled());
  // With the profile unchanged, Tick stays silent, so polling it each frame does not flood the
  // bus.
  settings.Tick();
  EXPECT_EQ(signals.size(), 1u);
}

TEST_F(AudioSettingsTest, WithoutAProfileStartUsesTheDefaultsAndSettersOnlyKeepAndAnnounceTheValue) {
  profiles.Active = nullptr;
  settings.Initialize();
  EXPECT_EQ(signals, (std::vector<AudioSettingsUpdatedSignal>{{true, true, 80, 80}}));
  settings.SetMusicEnabled(false);
  settings.SetSoundVolume(5);
  settings.Tick();
  // Without a storage the setters change the value in memory and announce it, but nothing is saved
  // and no profile gets a key.
  EXPECT_EQ(profiles.Saves, 0);
  EXPECT_FALSE(settings.MusicEnabled());
  EXPECT_EQ(signals.back(), (AudioSettingsUpdatedSignal{true, false, 5, 80}));
  EXPECT_FALSE(profiles.Player.Has("music"));
  EXPECT_FALSE(profiles.Other.Has("sound_volume"));

  profiles.Active = &profiles.Other;  // a profile appears: its values win
  settings.Tick();
  // Music off and volume 5, set while no profile was active, give way to the new profile's
  // defaults and are not carried into it.
  EXPECT_TRUE(settings.MusicEnabled());
  EXPECT_EQ(settings.SoundVolume(), 80);
}

TEST(AudioSettings, TheMixersEndRightWhicheverStartsFirstAndFollowTheSetters) {
  AudioTest::AudioTestWorld world;
  ASSERT_TRUE(world.Start());
  auto& settings = world.Resolve<AudioSettings>();
  EXPECT_FLOAT_EQ(world.Decibels("SoundVolume"), -10);
  EXPECT_FLOAT_EQ(world.Decibels("MusicVolume"), -10);
  // Volume 20 is the corner of the decibel curve, -40 dB. The change reaches the mixer within the
  // call, without a frame being stepped.
  settings.SetMusicVolume(20);
  EXPECT_FLOAT_EQ(world.Decibels("MusicVolume"), -40);
  settings.SetSoundEnabled(false);
  EXPECT_EQ(world.Decibels("SoundVolume"), -80);
  EXPECT_EQ(world.Saves.Player.GetMusicVolume(), 20);
  // One save per setter: starting the world and reading the defaults saved nothing.
  EXPECT_EQ(world.Saves.Saves, 2);
}
