/*
 * Checks the mixer's arithmetic sample by sample, with no device or thread. Commands go in through
 * Submit, Mix renders a buffer of interleaved stereo floats, and ReadProgress tells where a voice
 * stands. Most rates are 1000 Hz, so one frame is one millisecond and positions can be counted in
 * frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/SoftwareMixer.h"
#include "tests/platform/audio/AudioTestClips.h"

using Audio::SoftwareMixer;
using Audio::SourceStatus;
using Audio::VoiceCommand;
using Audio::VoiceProgress;

namespace {

VoiceCommand PlayCommand(uint32_t slot, uint64_t seq, std::shared_ptr<const Audio::AudioClip> clip, float gain,
                         bool loop = false) {
  VoiceCommand c;
  c.Slot = slot;
  c.Sequence = seq;
  c.Clip = std::move(clip);
  c.Status = SourceStatus::Playing;
  c.Gain = gain;
  c.Loop = loop;
  // Marks a fresh start. A command that leaves this false changes gain or status while the voice
  // goes on from where it is.
  c.Reposition = true;
  return c;
}

std::vector<float> Mix(SoftwareMixer& mixer, int frames) {
  // Filled with 9 so that samples the mixer fails to overwrite stand out, even where silence is
  // expected.
  std::vector<float> out(static_cast<size_t>(frames) * 2, 9.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

}  // namespace

TEST(SoftwareMixer, VoicesAreSummedWithTheirGainsAndMonoReachesBothSides) {
  SoftwareMixer mixer(1000);
  mixer.Submit(PlayCommand(0, 1, MakeClip("a", 1.0, 1000, 0.5f), 0.5f));
  mixer.Submit(PlayCommand(3, 2, MakeClip("b", 1.0, 1000, -0.2f), 1.0f));
  auto out = Mix(mixer, 8);
  for (float s : out) EXPECT_NEAR(s, 0.05f, 1e-6);  // 0.25 - 0.2
}

TEST(SoftwareMixer, ClipsAreResampledToTheDeviceRateAndEndWhereTheirLengthSays) {
  SoftwareMixer mixer(2000);
  mixer.Submit(PlayCommand(0, 1, MakeClip("half rate", 0.01, 1000), 1.0f));  // 10 frames → 20 at 2 kHz
  auto out = Mix(mixer, 32);
  // Index 2 * 19 is the left sample of frame 19, the last of the clip; frame 20 is already silent.
  EXPECT_NEAR(out[2 * 19], 0.5f, 1e-6);
  EXPECT_EQ(out[2 * 20], 0.0f);
  std::vector<VoiceProgress> progress;
  mixer.ReadProgress(progress);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].Status, SourceStatus::Stopped);
  EXPECT_EQ(progress[0].Sequence, 1u);
}

TEST(SoftwareMixer, ALoopWrapsAndPositionsAreReportedInSeconds) {
  SoftwareMixer mixer(1000);
  mixer.Submit(PlayCommand(0, 7, MakeClip("loop", 0.01), 1.0f, true));
  Mix(mixer, 25);
  std::vector<VoiceProgress> progress;
  mixer.ReadProgress(progress);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].Status, SourceStatus::Playing);
  // 25 frames over a 10-frame loop are two passes plus 5 frames, so 0.005 s.
  EXPECT_NEAR(progress[0].Position, 0.005, 1e-9);
}

TEST(SoftwareMixer, AGainChangeRampsAcrossOneBufferAndAPauseHoldsThePosition) {
  SoftwareMixer mixer(1000);
  auto clip = MakeClip("c", 1.0, 1000, 1.0f);
  mixer.Submit(PlayCommand(0, 1, clip, 1.0f));
  Mix(mixer, 4);
  VoiceCommand quiet = PlayCommand(0, 2, clip, 0.0f);
  quiet.Reposition = false;
  mixer.Submit(quiet);
  auto ramp = Mix(mixer, 4);
  EXPECT_FLOAT_EQ(ramp[0], 1.0f);
  // The four frames run 1, 0.75, 0.5, 0.25, and the next buffer starts at 0. Index 6 is the left
  // sample of the last frame.
  EXPECT_FLOAT_EQ(ramp[6], 0.25f);
  EXPECT_EQ(Mix(mixer, 4)[0], 0.0f);

  VoiceCommand pause = quiet;
  pause.Sequence = 3;
  pause.Status = SourceStatus::Paused;
  mixer.Submit(pause);
  Mix(mixer, 100);
  std::vector<VoiceProgress> progress;
  mixer.ReadProgress(progress);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].Status, SourceStatus::Paused);
  // Three buffers of 4 frames were mixed before the pause, 12 ms in all; the 100 paused frames add
  // nothing.
  EXPECT_NEAR(progress[0].Position, 0.012, 1e-9);
}
