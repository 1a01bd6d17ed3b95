#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudio.h"
#include "tests/platform/audio/AudioTestClips.h"

// The real device path under SDL's dummy driver: its thread pulls buffers at the device's pace, so
// the test waits (boundedly) for the position to move rather than for a fixed time.
TEST(SdlAudio, TheDummyDeviceMixesSubmittedSourcesAndReportsTheirPositions) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<Audio::SdlAudio> device;
  try {
    device = std::make_unique<Audio::SdlAudio>(48000, 512);
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  EXPECT_EQ(device->DriverName(), "dummy");
  EXPECT_GT(device->DeviceRate(), 0);
  Audio::AudioSystem system(std::move(device));
  Audio::SourceId id = system.CreateSource();
  system.SetClip(id, MakeClip("Music/Menu", 30.0, 8000));
  system.SetOutput(id, system.Mixer().FindGroup("Music"));
  system.Play(id);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (system.Time(id) <= 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    system.Update(0.005);
  }
  EXPECT_GT(system.Time(id), 0.0f);
  EXPECT_TRUE(system.IsPlaying(id));

  system.Pause(id);
  EXPECT_TRUE(system.IsPlaying(id));
  system.Stop(id);
  EXPECT_FALSE(system.IsPlaying(id));
}
