/*
 * Checks the AudioSource component from authored scene JSON down to what a silent device would
 * play. AudioWorld builds the audio system first, then an engine with a fake clock and in-memory
 * data, and registers the audio components with both. Load stores a scene, requests it and steps
 * one frame, after which the tests look up the object by name. Raw pointers to the device and the
 * data let a test inspect or fill them while the system and the engine own them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "platform/audio/RegisterComponents.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "tests/platform/audio/WavBytes.h"

namespace {

// The audio system lives around the engine, as in the game program.
struct AudioWorld {
  Audio::NullAudio* Device = nullptr;
  std::unique_ptr<Audio::AudioSystem> System;
  Engine::MemoryPackagedData* Data = nullptr;
  std::unique_ptr<Engine::Engine> engine;
  std::shared_ptr<Engine::CapturingLogSink> Log = std::make_shared<Engine::CapturingLogSink>();

  AudioWorld() {
    auto device = std::make_unique<Audio::NullAudio>();
    // The pointer is taken before the move; it stays usable as long as System owns the device.
    // Data below is borrowed from the engine in the same way.
    Device = device.get();
    System = std::make_unique<Audio::AudioSystem>(std::move(device));
    Engine::EngineConfig config;
    config.Clock = std::make_unique<Engine::FakeClock>(0.1);
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    Data = data.get();
    config.PackagedData = std::move(data);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    // The sink is attached before the audio parts are installed, so messages from their setup are
    // captured too.
    engine->Log().AddSink(Log);
    System->Install(*engine);
    Audio::RegisterComponents(engine->Registry(), *System, engine->PackagedData(), engine->Log());
  }
  ~AudioWorld() {
    // The engine goes first because its registered components were given a reference to System;
    // their sources must be released while System still exists.
    engine.reset();
    System.reset();
  }
  Engine::AsyncOp Load(const std::string& json) {
    Data->AddText("scenes/s.json", json);
    auto op = engine->Scenes().LoadSceneAsync("s", Engine::LoadSceneMode::Single);
    // One frame is enough for the load to finish, which lets callers look at the operation's
    // result straight away.
    engine->StepFrame();
    return op;
  }
};

}  // namespace

TEST(AudioSource, AnAuthoredSourceLoadsItsClipGroupLoopAndVolumeAndPlaysInEngineFrames) {
  AudioWorld w;
  // Stored in lower case while the scene spells the path in mixed case, so finding the clip also
  // shows that case doesn't matter here.
  w.Data->Add("assets/audio/content/comics/page1.wav", WavBytes::Constant(1.0));
  auto op = w.Load(R"({"format": 1, "objects": [{"name": "Panel", "components": [{"type": "AudioSource",
      "fields": {"clip": "Assets/Audio/Content/Comics/Page1.wav", "loop": true, "volume": 0.5, "output": "Music"}}]}]})");
  ASSERT_TRUE(op->IsDone());
  ASSERT_FALSE(op->HasError()) << op->Error();
  auto* source = w.engine->GetWorld().FindByName("Panel")->Get<Audio::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->Clip(), nullptr);
  EXPECT_TRUE(source->Loop());
  EXPECT_EQ(source->Volume(), 0.5f);
  EXPECT_EQ(source->OutputAudioMixerGroup(), w.System->Mixer().FindGroup("Music"));

  source->Play();
  w.engine->StepFrame();  // the time step advances it by the frame's 0.1 s
  EXPECT_NEAR(source->Time(), 0.1, 1e-5);
  ASSERT_EQ(w.Device->Audible().size(), 1u);
  EXPECT_NEAR(w.Device->Audible()[0].Gain, 0.5, 1e-6);
}

TEST(AudioSource, AnUnknownGroupFailsTheLoadNamingTheFieldAndAMissingClipIsLogged) {
  AudioWorld w;
  auto op = w.Load(R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "AudioSource",
      "fields": {"output": "Voices"}}]}]})");
  ASSERT_TRUE(op->HasError());
  EXPECT_NE(op->Error().find("output"), std::string::npos) << op->Error();
  EXPECT_NE(op->Error().find("no mixer group \"Voices\""), std::string::npos) << op->Error();

  // A second world keeps the failed load and its log entries out of this half.
  AudioWorld v;
  auto ok = v.Load(R"({"format": 1, "objects": [{"name": "B", "components": [{"type": "AudioSource",
      "fields": {"clip": "nope.wav"}}]}]})");
  EXPECT_FALSE(ok->HasError()) << ok->Error();
  bool logged = false;
  // The flag is or-ed over the entries, so the message may stand anywhere in the log.
  for (auto& e : v.Log->Entries()) logged |= e.Text.find("\"nope.wav\" is not in the packaged data") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST(AudioSource, DeactivatingStopsItAndDestroyingFreesItsSource) {
  AudioWorld w;
  w.Data->Add("a.wav", WavBytes::Constant(1.0));
  w.Load(R"({"format": 1, "objects": [{"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": "a.wav"}}]}]})");
  auto* object = w.engine->GetWorld().FindByName("A");
  auto* source = object->Get<Audio::AudioSource>();
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  object->SetActive(true);
  source->Play();
  // The id is copied now because the component, and the pointer to it, are gone after the next
  // frame.
  Audio::SourceId id = source->SourceHandle();
  w.engine->GetWorld().Destroy(*object);
  EXPECT_TRUE(w.System->IsPlaying(id));  // destruction waits for the end of the frame
  w.engine->StepFrame();
  EXPECT_FALSE(w.System->IsValid(id));
  EXPECT_TRUE(w.Device->Voices().empty());
  EXPECT_EQ(w.System->SourceCount(), 0);
}
