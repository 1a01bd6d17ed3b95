/*
 * Checks playback state, seeking, stale ids and gain of AudioSystem, and the decibel rules of
 * AudioMixer, without sound hardware. A test creates a source, gives it a clip, plays it and
 * advances time by calling Update with a chosen step. Results are read on two sides: from the
 * system by source id, and from the NullAudio device as the voices it holds. Time moves by the
 * given steps, so positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "tests/platform/audio/AudioTestClips.h"

using Audio::AudioSystem;
using Audio::NullAudio;
using Audio::SourceId;
using Audio::SourceStatus;

namespace {

// Device must stay declared above System: members are initialised in that order, so the pointer is
// read before the device is moved into System. Swapped, Device would be null.
struct Headless {
  NullAudio* Device;
  AudioSystem System;
  Headless() : Headless(std::make_unique<NullAudio>()) {}
  explicit Headless(std::unique_ptr<NullAudio> device) : Device(device.get()), System(std::move(device)) {}
};

}  // namespace

TEST(AudioSystem, APlayedClipPlaysAtOnceAdvancesByDtAndReadsStoppedFromTheFrameItReachedItsEnd) {
  Headless a;
  SourceId id = a.System.CreateSource();
  a.System.SetClip(id, MakeClip("Other/ButtonClick", 0.25));
  a.System.Play(id);
  EXPECT_TRUE(a.System.IsPlaying(id));
  ASSERT_EQ(a.Device->Audible().size(), 1u);
  EXPECT_EQ(a.Device->Audible()[0].ClipName, "Other/ButtonClick");

  a.System.Update(0.1);
  EXPECT_NEAR(a.System.Time(id), 0.1, 1e-6);
  a.System.Update(0.1);
  EXPECT_TRUE(a.System.IsPlaying(id));
  // The 0.25 s clip is still playing at 0.2 s; this third step crosses the end, which rewinds the
  // position to 0 and removes the voice.
  a.System.Update(0.1);  // 0.3 s: past the end
  EXPECT_FALSE(a.System.IsPlaying(id));
  EXPECT_EQ(a.System.Time(id), 0.0f);
  EXPECT_TRUE(a.Device->Voices().empty());
}

TEST(AudioSystem, ALoopingClipWrapsAroundAndKeepsPlaying) {
  Headless a;
  SourceId id = a.System.CreateSource();
  a.System.SetClip(id, MakeClip("Music/Menu", 1.0));
  a.System.SetLoop(id, true);
  a.System.Play(id);
  // Five steps of 0.3 s make 1.5 s, one full pass of the 1 s clip plus 0.5 s.
  for (int i = 0; i < 5; ++i) a.System.Update(0.3);
  EXPECT_TRUE(a.System.IsPlaying(id));
  EXPECT_NEAR(a.System.Time(id), 0.5, 1e-6);
}

TEST(AudioSystem, APausedSourceCountsAsPlayingHoldsItsPositionAndResumesWhereItWas) {
  Headless a;
  SourceId id = a.System.CreateSource();
  a.System.SetClip(id, MakeClip("clip", 1.0));
  a.System.Play(id);
  a.System.Update(0.2);
  a.System.Pause(id);
  for (int i = 0; i < 10; ++i) a.System.Update(0.2);  // far past the clip's end
  EXPECT_TRUE(a.System.IsPlaying(id));
  EXPECT_TRUE(a.System.IsPaused(id));
  EXPECT_NEAR(a.System.Time(id), 0.2, 1e-6);
  // A paused source keeps its voice on the device but is left out of Audible, so the two lists
  // differ here.
  ASSERT_EQ(a.Device->Voices().size(), 1u);
  EXPECT_EQ(a.Device->Voices()[0].Status, SourceStatus::Paused);
  EXPECT_TRUE(a.Device->Audible().empty());

  a.System.UnPause(id);
  a.System.Update(0.2);
  EXPECT_FALSE(a.System.IsPaused(id));
  EXPECT_NEAR(a.System.Time(id), 0.4, 1e-6);
}

TEST(AudioSystem, PlayRestartsFromZeroStopRewindsAndASeekIsClampedToTheClip) {
  Headless a;
  SourceId id = a.System.CreateSource();
  a.System.SetClip(id, MakeClip("clip", 2.0));
  a.System.Play(id);
  a.System.SetTime(id, 0.75f);
  EXPECT_FLOAT_EQ(a.System.Time(id), 0.75f);
  // Time carries on from the seek: 0.75 + 0.25 = 1.0 s. The later seek to 99 lands on the clip's
  // length, 2 s.
  a.System.Update(0.25);
  EXPECT_NEAR(a.System.Time(id), 1.0, 1e-6);
  a.System.SetTime(id, 99.0f);
  EXPECT_FLOAT_EQ(a.System.Time(id), 2.0f);
  a.System.Play(id);
  EXPECT_EQ(a.System.Time(id), 0.0f);
  a.System.Stop(id);
  EXPECT_FALSE(a.System.IsPlaying(id));
  a.System.UnPause(id);  // nothing to resume
  EXPECT_FALSE(a.System.IsPlaying(id));
}

TEST(AudioSystem, WithoutAClipNothingPlays) {
  Headless a;
  SourceId id = a.System.CreateSource();
  a.System.Play(id);
  EXPECT_FALSE(a.System.IsPlaying(id));
  // With no clip there is no length to seek within, so the position stays 0.
  a.System.SetTime(id, 1);
  EXPECT_EQ(a.System.Time(id), 0.0f);
}

TEST(AudioSystem, AStaleIdDoesNothingEvenWhenItsSlotWasReused) {
  Headless a;
  SourceId old = a.System.CreateSource();
  a.System.SetClip(old, MakeClip("old", 1.0));
  a.System.Play(old);
  a.System.DestroySource(old);
  EXPECT_TRUE(a.Device->Voices().empty());
  SourceId fresh = a.System.CreateSource();
  // The test proves nothing unless the slot really is reused, hence the assert. Equal indices also
  // mean that an id must carry more than its index to tell the two sources apart.
  ASSERT_EQ(fresh.Index, old.Index);
  a.System.SetClip(fresh, MakeClip("fresh", 1.0));
  a.System.Play(fresh);

  EXPECT_FALSE(a.System.IsValid(old));
  a.System.Stop(old);
  a.System.Pause(old);
  a.System.SetVolume(old, 0);
  // Destroying through the stale id must not free the reused slot; the source count of 1 below
  // would show it.
  a.System.DestroySource(old);
  EXPECT_TRUE(a.System.IsPlaying(fresh));
  EXPECT_FALSE(a.System.IsPaused(fresh));
  EXPECT_EQ(a.System.Volume(fresh), 1.0f);
  EXPECT_FALSE(a.System.IsPlaying(old));
  EXPECT_EQ(a.System.SourceCount(), 1);
}

TEST(AudioSystem, WhatIsHeardIsTheVolumeTimesTheGroupGainInDecibels) {
  Headless a;
  auto& mixer = a.System.Mixer();
  auto* sound = mixer.FindGroup("Sound");
  auto* music = mixer.FindGroup("Music");
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(music, nullptr);
  SourceId s = a.System.CreateSource();
  SourceId m = a.System.CreateSource();
  a.System.SetClip(s, MakeClip("s", 1));
  a.System.SetClip(m, MakeClip("m", 1));
  a.System.SetOutput(s, sound);
  a.System.SetOutput(m, music);
  a.System.SetVolume(s, 0.5f);
  a.System.Play(s);
  a.System.Play(m);

  // The group volumes change after Play and no Update follows, yet the voices read below already
  // carry the new gains.
  EXPECT_TRUE(mixer.SetFloat("SoundVolume", -20));
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80));
  auto heard = a.Device->Voices();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_NEAR(heard[0].Gain, 0.05, 1e-6);  // 0.5 × 10^(-20/20)
  EXPECT_EQ(heard[1].Gain, 0.0f);          // -80 dB is silence
  auto state = a.System.Sources();
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(state[0].Group, "Sound");
  EXPECT_NEAR(state[0].Gain, 0.05, 1e-6);

  a.System.SetVolume(s, 7);  // clamped to 1
  EXPECT_NEAR(a.Device->Voices()[0].Gain, 0.1, 1e-6);
}

TEST(AudioMixer, DecibelsMapToGainAndParametersAreClampedToTheRange) {
  struct Case {
    float Db;
    float Gain;
  };
  // The gain is 10^(dB/20): -6.0206 dB gives 0.5. The ends are clamped: 12 dB gives 1, and -80 dB
  // gives 0 where the formula would give 0.0001, a difference the 1e-5 tolerance can see.
  for (Case c : {Case{0, 1}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{-6.0206f, 0.5f}, Case{-80, 0}, Case{-120, 0},
                 Case{12, 1}}) {
    EXPECT_NEAR(Audio::AudioMixer::DecibelsToGain(c.Db), c.Gain, 1e-5) << c.Db;
  }
  Audio::AudioMixer mixer;
  auto& group = mixer.AddGroup("Sound", "SoundVolume");
  EXPECT_TRUE(mixer.SetFloat("SoundVolume", 10));
  // Starts at a value that is not expected, so a GetFloat that wrote nothing would fail the check.
  float db = -1;
  EXPECT_TRUE(mixer.GetFloat("SoundVolume", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer.SetFloat("SoundVolume", -200));
  EXPECT_EQ(group.VolumeDecibels(), -80.0f);
  EXPECT_EQ(group.Gain(), 0.0f);
  EXPECT_FALSE(mixer.SetFloat("Nope", -10));
  // The group name alone has to be unique; a different parameter name doesn't make the second
  // group acceptable.
  EXPECT_THROW(mixer.AddGroup("Sound", "Other"), std::invalid_argument);
}
