/*
 * Checks that the audio loader finds clips among the built-in resources by name and answers
 * through a callback in a later frame. ResourceWorld builds an engine over in-memory data and
 * captures its log. Requests are queued by the loader, answered when the engine steps a frame, and
 * dropped if the loader is disposed or destroyed first. A name that is missing or holds no clip
 * still gets its answer, a null clip, along with a log entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frame/Audio/AudioLoaderResource.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/PackagedData.h"

using Game::Entities::Enums::EResourceType;
using Game::Managers::AudioManager::AudioLoaderResource;

namespace {

// Reads a real sound from the game's content. Binary mode keeps the bytes as they are on platforms
// that translate line ends.
std::vector<uint8_t> GeneratedClip() {
  auto path = std::filesystem::path(GAME_SOURCE_DIR) / "content/audio/assets/audio/content/other/buttonclick.wav";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built-in resources: a clip named with its extension, one without, a file that is no clip.
struct ResourceWorld {
  ResourceWorld() {
    // The data is filled before it moves into the engine's configuration, since the pointer is
    // empty afterwards.
    auto data = std::make_unique<Engine::MemoryPackagedData>();
    data->Add("Other/Click.wav", GeneratedClip());
    data->Add("Resources/Food", GeneratedClip());
    data->AddText("Resources/Wood.wav", "no clip at all");
    Engine::EngineConfig config;
    config.PackagedData = std::move(data);
    engine = std::make_unique<Engine::Engine>(std::move(config));
    engine->Log().AddSink(log);
  }
  std::shared_ptr<Engine::CapturingLogSink> log = std::make_shared<Engine::CapturingLogSink>();
  std::unique_ptr<Engine::Engine> engine;
};

}  // namespace

TEST(AudioLoaderResource, ClipsComeByResourceNameInALaterFrameAndWhatIsNoClipComesAsNone) {
  ResourceWorld world;
  AudioLoaderResource loader(world.engine->PackagedData(), world.engine->Async(), world.engine->Log());
  struct Answer {
    bool Arrived = false;
    std::shared_ptr<const Audio::AudioClip> Clip;
  };
  Answer click, food, wood, gold;
  // Makes a callback that writes into the given answer by reference, so each answer has to live
  // until the frame that delivers it. Arrived tells a null clip that was delivered from no answer
  // at all.
  auto into = [](Answer& answer) {
    return [&answer](std::shared_ptr<const Audio::AudioClip> clip) {
      answer.Arrived = true;
      answer.Clip = std::move(clip);
    };
  };
  // Asked for without the extension, although the data has it as Other/Click.wav.
  loader.LoadAudioClipAsync("Other/Click", into(click));
  loader.LoadResourcesAudioClipAsync(EResourceType::Food, into(food));
  loader.LoadResourcesAudioClipAsync(EResourceType::Wood, into(wood));
  // Nothing in the data matches this one. The warning below shows the name it was looked up by,
  // Resources/Universal.
  loader.LoadResourcesAudioClipAsync(EResourceType::Gold, into(gold));
  EXPECT_FALSE(click.Arrived) << "never inside the call";
  world.engine->StepFrame();
  for (const Answer* answer : {&click, &food, &wood, &gold}) EXPECT_TRUE(answer->Arrived);
  ASSERT_NE(click.Clip, nullptr);
  EXPECT_GT(click.Clip->Length(), 0.0f);
  EXPECT_NE(food.Clip, nullptr) << "a resource named without its extension";
  EXPECT_EQ(wood.Clip, nullptr);
  EXPECT_EQ(gold.Clip, nullptr);
  EXPECT_TRUE(world.log->Contains(Engine::LogLevel::Warning,
                                  "Audio resource \"Resources/Universal\" is not among the built-in resources"));
  bool noClipLogged = false;
  // Only the start of the message is compared, as the reason after the colon comes from reading
  // the clip.
  for (const auto& entry : world.log->Entries())
    noClipLogged = noClipLogged || entry.Text.starts_with("Audio resource \"Resources/Wood\" is no audio clip: ");
  EXPECT_TRUE(noClipLogged);
}

TEST(AudioLoaderResource, NothingIsCalledBackOnceDisposed) {
  ResourceWorld world;
  int answers = 0;
  {
    AudioLoaderResource loader(world.engine->PackagedData(), world.engine->Async(), world.engine->Log());
    loader.LoadAudioClipAsync("Other/Click", [&](auto) { ++answers; });
    // Dispose has to drop the request already queued and also refuse the one made after it.
    loader.Dispose();
    loader.LoadAudioClipAsync("Other/Click", [&](auto) { ++answers; });
    world.engine->StepFrame();
    EXPECT_EQ(answers, 0);
    AudioLoaderResource gone(world.engine->PackagedData(), world.engine->Async(), world.engine->Log());
    // This loader is never disposed by hand; it leaves the block with its request pending, so its
    // destruction alone must keep the callback from running in the frame that follows.
    gone.LoadAudioClipAsync("Other/Click", [&](auto) { ++answers; });
  }
  world.engine->StepFrame();  // the loader went before its answer
  EXPECT_EQ(answers, 0);
}
