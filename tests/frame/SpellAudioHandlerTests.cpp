/*
 * Plays spell sounds through the real audio manager, driven purely by signals on the bus. The
 * handler loads its clips asynchronously, so a frame has to pass before a signal can be heard.
 * After that a started spell gives the click of its type and a ready spell gives a shared chime,
 * until the handler is disposed.
 */
#include <gtest/gtest.h>

#include <string>

#include "AudioTestWorld.h"
#include "frame/Audio/IAudioLoader.h"
#include "frame/Audio/SpellAudioHandler.h"
#include "kernel/SpellManager/Signals/SpellReadySignal.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"

namespace {

using namespace AudioTest;
using Game::Managers::AudioManager::ESpellAudioClips;
using Game::Managers::AudioManager::SpellAudioHandler;
using Game::Managers::SpellManager::ESpellType;
using Game::Managers::SpellManager::Signals::SpellReadySignal;
using Game::Managers::SpellManager::Signals::SpellStartedSignal;

// The handler as the spells' installer makes it, on the packaged clips.
struct SpellSounds : testing::Test {
  // Both signals are declared before the handler that listens for them is built. A failed
  // assertion here keeps the test body from running without a handler.
  void SetUp() override {
    ASSERT_TRUE(world.Start());
    world.Bus().DeclareSignal<SpellStartedSignal>();
    world.Bus().DeclareSignal<SpellReadySignal>();
    handler = std::make_unique<SpellAudioHandler>(world.Resolve<Game::Managers::AudioManager::IAudioLoader>(),
                                                  world.Manager(), world.Bus());
  }
  bool Heard(const std::string& clip) const {
    for (const auto& voice : world.Heard())
      if (voice.ClipName == clip) return true;
    return false;
  }

  AudioTestWorld world;
  // Declared after the world so that it is destroyed first, while the bus and the manager it
  // refers to still exist.
  std::unique_ptr<SpellAudioHandler> handler;
};

TEST_F(SpellSounds, EachSpellPlaysItsClickAndAReadySpellItsChimeOnceTheClipsArrived) {
  // A signal that comes too early is dropped, not kept for later: the count of 5 below has no room
  // for an extra click.
  world.Bus().Fire(SpellStartedSignal{ESpellType::Acceleration, 1.5f});
  EXPECT_TRUE(world.Heard().empty()) << "no clip has arrived yet";
  world.Step();
  for (int i = 0; i < Game::Managers::AudioManager::ESpellAudioClipsCount; ++i)
    EXPECT_TRUE(handler->HasLoaded(static_cast<ESpellAudioClips>(i))) << i;

  const std::pair<ESpellType, const char*> cases[] = {
      {ESpellType::Acceleration, "assets/audio/content/spells/accelerationclick.wav"},
      {ESpellType::AdditionalResources, "assets/audio/content/spells/additionalresourcesclick.wav"},
      {ESpellType::AdditionalWorker, "assets/audio/content/spells/additionalworkerclick.wav"},
      {ESpellType::BonusResources, "assets/audio/content/spells/bonusresourcesclick.wav"},
  };
  for (const auto& [type, clip] : cases) {
    world.Bus().Fire(SpellStartedSignal{type, 0});
    EXPECT_TRUE(Heard(clip)) << clip;
  }
  world.Bus().Fire(SpellReadySignal{ESpellType::BonusResources});
  EXPECT_TRUE(Heard("assets/audio/content/spells/spellready.wav"));
  // Four clicks and one chime.
  ASSERT_EQ(world.Heard().size(), 5u);
  EXPECT_EQ(world.Manager().CurrentPlayables()[0]->Source()->OutputAudioMixerGroup()->Name(), "Sound");

  // 9 matches no spell type, so the handler must ignore it rather than pick some clip.
  world.Bus().Fire(SpellStartedSignal{static_cast<ESpellType>(9), 0});
  EXPECT_EQ(world.Heard().size(), 5u) << "a type outside the four plays nothing";
}

TEST_F(SpellSounds, SpellSoundsPauseWithTheGameAndStopReactingOnceDisposed) {
  world.Step();
  world.Bus().Fire(SpellStartedSignal{ESpellType::Acceleration, 0});
  ASSERT_EQ(world.Device->Audible().size(), 1u);
  world.SetPaused(true);
  // Audible covers what sounds right now, so the pause empties it, while Heard still holds the
  // click.
  EXPECT_TRUE(world.Device->Audible().empty()) << "spell sounds do not ignore the pause";
  world.SetPaused(false);

  handler->Dispose();
  world.Bus().Fire(SpellReadySignal{ESpellType::Acceleration});
  // The one voice is the click from before; the ready signal after Dispose added nothing.
  EXPECT_EQ(world.Heard().size(), 1u);
}

}  // namespace
