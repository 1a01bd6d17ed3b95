// The order sounds of level 0 in play, heard on the headless audio device through the game's own
// audio manager and loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/GameManager/GamePauseManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudio.h"
#include "tests/workers/TaskWorld.h"
#include "workers/tasks/TaskAudioHandler.h"

namespace TasksTest {
namespace {

using Game::Managers::AudioManager::AudioManager;
using Game::Managers::TaskManager::TaskAudioHandler;

// The name the loaded clip carries, not the key it is requested by: the handler asks its loader
// for "Other/ClickTask", and voices are counted by this path.
constexpr const char* Click = "assets/audio/content/other/clicktask.wav";
constexpr const char* Error = "assets/audio/content/other/errortask.wav";

struct Sounds {
  TaskWorld& W;
  // The cast is unchecked, so the world must run on the headless device.
  Audio::NullAudio& Device() { return static_cast<Audio::NullAudio&>(W.world.Game->audio->Backend()); }
  // How many voices of the clip are playing or paused.
  int Voices(const std::string& clip) {
    // Copied into a local first, so that begin and end belong to the same snapshot.
    const auto voices = Device().Voices();
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [&](const auto& v) { return v.ClipName == clip; }));
  }
  // Differs from Voices during a pause: a held voice is still a voice but is not audible.
  int Audible(const std::string& clip) {
    const auto voices = Device().Audible();
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [&](const auto& v) { return v.ClipName == clip; }));
  }
};

TEST(TaskAudioHandler, AnOrderClicksEachRefusalBuzzesOnceInTheSoundMixerAndBothHoldStillInAPause) {
  TaskWorld w(TaskWorld::Stage::Gameplay);
  // A failed ASSERT inside the constructor only leaves the constructor, so the test has to stop
  // itself before it uses a half-built world.
  if (testing::Test::HasFatalFailure()) return;
  Sounds sounds{w};
  w.Home();
  w.Worker("Ann", "Yard");
  auto& bush = w.Target("Bush_1", "Bush_1");
  ASSERT_TRUE(w.Tasks().TryPushTask(bush, false));
  EXPECT_EQ(sounds.Voices(Click), 1);
  EXPECT_EQ(sounds.Voices(Error), 0);
  auto& manager = w.world.InLevel<AudioManager>();
  ASSERT_FALSE(manager.CurrentPlayables().empty());
  // The click was the last sound started, so it is expected at the back. Its settings are checked
  // here, before the refusals below add more playables.
  const auto& player = manager.CurrentPlayables().back();
  EXPECT_EQ(player->Clip()->Name(), Click);
  EXPECT_EQ(player->Source()->OutputAudioMixerGroup()->Name(), "Sound");
  EXPECT_FALSE(player->Source()->Loop()) << "once";
  EXPECT_FALSE(player->GetIgnorePause());
  EXPECT_TRUE(player->GetAutoDespawn());

  // Each of the four refusals, and a silent one.
  auto& dark = w.Target("Dark", "Bush_2");
  // From here on one field at a time is spoiled and then restored, so each refusal has a single
  // cause.
  dark.Lit = false;
  EXPECT_FALSE(w.Tasks().TryPushTask(dark, false));
  EXPECT_EQ(sounds.Voices(Error), 0) << "a refusal without a signal is silent";
  dark.Lit = true;
  dark.Type = EWorkerType::Villager;
  EXPECT_FALSE(w.Tasks().TryPushTask(dark, false));  // no worker of the type
  dark.Type = EWorkerType::Worker;
  // Ann is the only worker, so an order for two cannot be filled.
  dark.Count = 2;
  EXPECT_FALSE(w.Tasks().TryPushTask(dark, false));  // too few free
  dark.Count = 1;
  dark.Cost = {Stack(EResourceType::Gold, 9)};
  EXPECT_FALSE(w.Tasks().TryPushTask(dark, false));  // the stock cannot pay
  dark.Cost = {};
  dark.PathAvailable = false;
  EXPECT_FALSE(w.Tasks().TryPushTask(dark, false));  // its own way closed
  // Five orders were refused and the unlit one was silent, which leaves four buzzes. No frame runs
  // in between, and all four are expected to be alive together.
  EXPECT_EQ(sounds.Voices(Error), 4);
  EXPECT_EQ(sounds.Audible(Error), 4);

  w.world.App<Game::Managers::GameManager::GamePauseManager>().SetGamePaused(true);
  EXPECT_EQ(sounds.Audible(Error), 0) << "order sounds are not exempt from the pause";
  EXPECT_EQ(sounds.Voices(Error), 4) << "held, not dropped";
}

// A loader that keeps the requests until the test answers them with the game's own clips.
class HeldLoader final : public Game::Managers::AudioManager::IAudioLoader {
 public:
  std::vector<std::pair<std::string, ClipCallback>> Asked;
  void LoadAudioClipAsync(std::string clipName, ClipCallback callback) override {
    Asked.emplace_back(std::move(clipName), std::move(callback));
  }
  // Requests for resource clips are dropped and their callbacks never run.
  void LoadResourcesAudioClipAsync(Game::Entities::Enums::EResourceType, ClipCallback) override {}
  // Passes the requests on in the order they came, then forgets them so that a second call does
  // not answer them again. The loader must be another one: this one would append to Asked while it
  // is being walked.
  void AnswerFrom(IAudioLoader& loader) {
    for (auto& [name, callback] : Asked) loader.LoadAudioClipAsync(name, callback);
    Asked.clear();
  }
};

// A second handler listens on the level's bus beside the level's own, so the number of new buzzes
// per signal tells how many handlers are able to play.
TEST(TaskAudioHandler, PlaysNothingBeforeItsClipsArriveAndNothingOnceDisposed) {
  TaskWorld w;
  if (testing::Test::HasFatalFailure()) return;
  Sounds sounds{w};
  auto& manager = w.world.InLevel<AudioManager>();
  auto& gameLoader = w.world.InLevel<Game::Managers::AudioManager::IAudioLoader>();
  HeldLoader held;
  // The constructor itself requests both clips, the click first; the held loader leaves them
  // unanswered.
  TaskAudioHandler late(w.Bus(), manager, held);
  ASSERT_EQ(held.Asked.size(), 2u);
  EXPECT_EQ(held.Asked[0].first, "Other/ClickTask");
  EXPECT_EQ(held.Asked[1].first, "Other/ErrorTask");
  auto& bush = w.Target("Bush_1", "Bush_1");
  // Fires the refusal straight onto the bus and returns the growth in error voices, since buzzes
  // from earlier calls may still be counted.
  auto refuse = [&] {
    const int before = sounds.Voices(Error);
    w.Bus().Fire(TS::TaskCreationFailedNotEnoughWorkersSignal{&bush, EWorkerType::Worker});
    return sounds.Voices(Error) - before;
  };
  EXPECT_EQ(refuse(), 1) << "only the level's own handler, whose clips are in";
  // Now the second handler gets its clips as well, and one signal gives two buzzes.
  held.AnswerFrom(gameLoader);
  w.Frame();
  EXPECT_EQ(refuse(), 2);
  late.Dispose();
  EXPECT_EQ(refuse(), 1);

  // Clips that arrive after their handler is gone are dropped.
  {
    TaskAudioHandler gone(w.Bus(), manager, held);
    gone.Dispose();
  }
  // These callbacks have outlived the handler that made them, so running them must neither touch
  // it nor bring its sound back.
  held.AnswerFrom(gameLoader);
  w.Frame();
  EXPECT_EQ(refuse(), 1);
}

}  // namespace
}  // namespace TasksTest
