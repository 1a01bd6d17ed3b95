/*
 * Plays effects made from small JSON templates through a player and its pool, and checks when each
 * instance leaves the played list and goes back. A test builds templates, calls Start with those
 * to warm, plays some and moves time on with Frame. Start has to come before any play, since it
 * creates both the pool and the player. An effect's end is noticed at a player tick, which comes
 * before the engine step of the same frame, and the exact frame counts expected here rest on that
 * order.
 */
#include "effects/FXPlayer/FXPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/EffectsRegistration.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/FXPlayer/TransformPositionProvider.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/RegisterComponents.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/tween/TweenSystem.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

namespace {

using Game::FX::FXPlayable;
using Game::FX::FXPlayer;
using Game::FX::VectorPositionProvider;

// Frames of 0.1 s. The player is ticked before each frame, as the level scope ticks it.
struct PlayerFixture : EngineFixture {
  // Declaration order matters: Sprites is built from Decoder, and Player, declared after Pool, is
  // destroyed before the pool it works on.
  FakeImageDecoder Decoder;
  Render::SpriteLibrary Sprites{engine->PackagedData(), Decoder, engine->Log()};
  Engine::SeededRandom Random{3};
  Context::InstallerRegistry Installers;
  Tween::TweenSystem Tweens{engine->Log()};
  Engine::GameObject* Group = nullptr;
  std::unique_ptr<Game::FX::FXPlayablePool> Pool;
  std::unique_ptr<FXPlayer> Player;

  PlayerFixture() {
    // Templates name their components by string, so the registry is filled before the first
    // template is loaded.
    Particles::RegisterComponents(engine->Registry(), Sprites, engine->Time(), Random);
    Game::RegisterEffects(engine->Registry(), Installers, engine->Time(), Tweens);
    Group = &World().Create("Effects");
  }
  // A template at "fx/<name>.json" with `root` as its root component (none when empty) and an
  // emitter child with `emitter` as its fields (none when empty).
  Engine::Prefab Template(const std::string& name, const std::string& root, const std::string& emitter) {
    // For the name Bare with an empty root, the result has an empty component list and one child,
    // Sparks, holding the particle system. The arguments are pasted in unescaped, so they must
    // already be valid inside JSON.
    std::string text = R"({"name": ")" + name + R"(", "components": [)";
    if (!root.empty()) text += R"({"type": ")" + root + R"("})";
    text += "]";
    if (!emitter.empty()) text += R"(, "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": )" + emitter + "}]}]";
    text += "}";
    // The text has to be stored under its path before LoadPrefab asks for that path.
    Data->AddText("fx/" + name + ".json", text);
    return engine->GetAssets().LoadPrefab("fx/" + name + ".json");
  }
  void Start(std::vector<Engine::Prefab> warmed) {
    // Each template's pool holds two instances from the start and grows by one when none is free.
    // Returned instances sit under Group.
    Pool = std::make_unique<Game::FX::FXPlayablePool>(
        engine->Builder(), engine->Log(), DI::MemoryPoolSettings{2, DI::PoolExpandMethod::OneAtATime}, *Group);
    Player = std::make_unique<FXPlayer>(std::move(warmed), *Pool, engine->Log());
    // Warmed templates have been examined by the time Start returns: one that cannot play has
    // already logged its error.
    Player->Initialize();
  }
  // Meant for templates that can play. The test of bad templates calls the player directly,
  // because what it gets back there need not be an FXPlayable. The default timeout of -1 means
  // none.
  FXPlayable& Play(const Engine::Prefab& effect, float timeout = -1, Engine::Vec3 at = {}) {
    auto& played = Player->Play(effect, VectorPositionProvider(at), timeout);
    auto* playable = dynamic_cast<FXPlayable*>(&played);
    EXPECT_NE(playable, nullptr);
    return *playable;
  }
  void Frame(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // With the tick first, whatever the late step of frame n counts is acted on in frame n + 1.
      // An effect that has played fifteen frames therefore leaves the list in the sixteenth.
      Player->Tick();
      Step();
    }
  }
  bool Listed(const FXPlayable& playable) const {
    // The comparison is by address, so an instance that went back to its pool and was played again
    // counts as listed.
    for (FXPlayable* p : Player->GetPlayed())
      if (p == &playable) return true;
    return false;
  }
  // Frames until the instance leaves the list; -1 when it is still listed after `limit` frames.
  int FramesUntilReturned(const FXPlayable& playable, int limit = 100) {
    // A frame is run before each look, so the smallest result is 1, even for an instance that was
    // off the list already.
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (!Listed(playable)) return i;
    }
    return -1;
  }
  Particles::ParticleSystem& Sparks(const FXPlayable& playable) {
    return *playable.GetGameObject().GetInChildren<Particles::ParticleSystem>(true);
  }
};

// Five particles at time 0 that live 0.25 s, so with frames of 0.1 s they are dead long before the
// fifteenth frame.
constexpr const char* Burst = R"({"rate": 0, "bursts": [{"time": 0, "count": 5}], "lifetime": 0.25, "maxParticles": 5})";
// The emission does not run out by itself, unlike that of Burst, so something else has to end it.
constexpr const char* Steady = R"({"rate": 20, "lifetime": 0.25, "maxParticles": 50})";
// With rate 0 and no bursts no particle ever appears, and an effect that has shown none is not
// taken off the list by the ticks.
constexpr const char* Silent = R"({"rate": 0, "lifetime": 1})";

TEST(FXPlayer, ATimeoutOnlyCountsAboveZeroAndEndsTheEmissionOnce) {
  struct Case {
    float Timeout;
    bool UseTimeout;
    int EmittingAfterOneSecond;  // 1 when the emission is still on
  };
  // Both 0 and -1 mean no timeout. With 0.5 the emission stops about halfway through the ten
  // frames run below.
  for (const Case& c : {Case{0, false, 1}, Case{-1, false, 1}, Case{0.5f, true, 0}}) {
    SCOPED_TRACE(c.Timeout);
    PlayerFixture f;
    const auto steady = f.Template("Steady", "FXPlayable", Steady);
    f.Start({steady});
    FXPlayable& effect = f.Play(steady, c.Timeout);
    EXPECT_EQ(effect.CurrentSettings().UseTimeout, c.UseTimeout);
    f.Frame(10);
    EXPECT_EQ(f.Sparks(effect).IsEmissionEnabled(), c.EmittingAfterOneSecond == 1);
    // This holds for the timed case too: its last particles die at about 0.75 s, but at 1 s the
    // fifteen frames measured in the next test have not passed.
    EXPECT_TRUE(f.Listed(effect));
    // A steady emission without a timeout would keep its instance listed, so waiting for the
    // return fits only the timed case.
    if (!c.UseTimeout) continue;
    // The particles alive at the timeout run out, then the instance goes back to its pool.
    EXPECT_GT(f.FramesUntilReturned(effect), 0);
    EXPECT_FALSE(effect.GetGameObject().ActiveSelf());
    EXPECT_EQ(effect.GetGameObject().Parent(), f.Group);
  }
}

TEST(FXPlayer, ABurstThatDiesEarlyPlaysOutItsFifteenFramesAndThreeEndingTogetherLeaveOneAFrame) {
  PlayerFixture f;
  const auto burst = f.Template("Burst", "FXPlayable", Burst);
  f.Start({burst});
  FXPlayable& first = f.Play(burst);
  FXPlayable& second = f.Play(burst);
  FXPlayable& third = f.Play(burst);
  EXPECT_EQ(f.Pool->Find(burst)->NumTotal(), 3) << "a third play grows the warmed pool by one";
  f.Frame(5);
  EXPECT_EQ(f.Sparks(first).ParticleCount(), 0) << "the burst's particles are gone by now";
  f.Frame(10);  // the fifteenth frame is counted in the late step of this one
  EXPECT_TRUE(f.Listed(first) && f.Listed(second) && f.Listed(third));
  // One instance is released per tick, in the order they were played: the first in frame 16, the
  // second in 17 and the third in 18.
  f.Frame();
  EXPECT_FALSE(f.Listed(first));
  EXPECT_TRUE(f.Listed(second) && f.Listed(third));
  f.Frame();
  EXPECT_FALSE(f.Listed(second));
  EXPECT_TRUE(f.Listed(third));
  f.Frame();
  EXPECT_TRUE(f.Player->GetPlayed().empty());
  EXPECT_EQ(f.Pool->Find(burst)->NumActive(), 0);
  // Start warmed this template, so neither playing it nor growing its pool may log the cold
  // warning.
  EXPECT_FALSE(f.LogSink->Contains(Engine::LogLevel::Warning, "is cold"));
}

TEST(FXPlayer, ALoopEndsAtTheFirstTickAfterItsStopOnceItHasShownParticles) {
  PlayerFixture f;
  const auto loop = f.Template("Loop", "LoopFXPlayable", Steady);
  const auto silentLoop = f.Template("SilentLoop", "LoopFXPlayable", Silent);
  const auto silent = f.Template("Silent", "FXPlayable", Silent);
  f.Start({loop, silentLoop, silent});
  FXPlayable& shown = f.Play(loop);
  FXPlayable& neverShown = f.Play(silentLoop);
  FXPlayable& quiet = f.Play(silent);
  // Three seconds is twice the fifteen frames after which a finished burst leaves, so the loop is
  // kept by its own rule and not by that count.
  f.Frame(30);
  EXPECT_TRUE(f.Listed(shown)) << "a loop plays until stopped";
  shown.Stop();
  // This loop is stopped exactly like the other one; the missing particles alone make the
  // difference and keep it listed.
  neverShown.Stop();
  EXPECT_GT(f.Sparks(shown).ParticleCount(), 0);
  EXPECT_EQ(f.FramesUntilReturned(shown), 1) << "live particles do not keep a stopped loop";
  // An effect that never showed a particle stays listed until the player is disposed.
  f.Frame(30);
  EXPECT_TRUE(f.Listed(neverShown));
  EXPECT_TRUE(f.Listed(quiet));
  // Dispose releases everything in one call, not one instance per tick, and includes those that
  // could not end by themselves. The same player is used again below.
  f.Player->Dispose();
  EXPECT_TRUE(f.Player->GetPlayed().empty());
  EXPECT_FALSE(neverShown.GetGameObject().ActiveSelf());
  EXPECT_FALSE(quiet.GetGameObject().ActiveSelf());

  // A loop reused from its pool plays until it is stopped again.
  FXPlayable& reused = f.Play(loop);
  EXPECT_EQ(&reused, &shown);
  // The instance was stopped in its earlier life. Were that stop remembered, it would leave at the
  // first tick and not last these thirty frames.
  f.Frame(30);
  EXPECT_TRUE(f.Listed(reused));
}

TEST(FXPlayer, AColdTemplateIsWarnedAboutAndPooledOnTheSpot) {
  PlayerFixture f;
  const auto burst = f.Template("Burst", "FXPlayable", Burst);
  // Nothing is warmed, so no pool exists for the template until its first play.
  f.Start({});
  EXPECT_EQ(f.Pool->Find(burst), nullptr);
  f.Play(burst);
  EXPECT_TRUE(f.LogSink->Contains(Engine::LogLevel::Warning, "Burst is cold. Warmup it first."));
  ASSERT_NE(f.Pool->Find(burst), nullptr);
  // The pool made on the spot has the usual starting size: two instances, although only one was
  // asked for.
  EXPECT_EQ(f.Pool->Find(burst)->NumTotal(), 2);
  f.Play(burst);
  // The first play left a pool behind, so the second one finds it and does not warn.
  EXPECT_EQ(f.LogSink->Count("Burst is cold. Warmup it first."), 1);
}

TEST(FXPlayer, ATemplateThatCannotPlayIsNamedOnceAndSkipped) {
  struct Case {
    const char* Name;
    const char* Root;
    const char* Emitter;
    bool Warmed;
    const char* Error;
  };
  // Bare lacks the component on its root and Empty lacks an emitter. BareCold repeats the first
  // lack without warming, so its error has to come from Play and not from Start.
  for (const Case& c :
       {Case{"Bare", "", Burst, true, "The effect template 'Bare' has no FXPlayable on its root; it is not played"},
        Case{"Empty", "FXPlayable", "", true, "The effect template 'Empty' has no particle system; it is not played"},
        Case{"BareCold", "", Burst, false,
             "The effect template 'BareCold' has no FXPlayable on its root; it is not played"}}) {
    SCOPED_TRACE(c.Name);
    PlayerFixture f;
    const auto bad = f.Template(c.Name, c.Root, c.Emitter);
    f.Start(c.Warmed ? std::vector<Engine::Prefab>{bad} : std::vector<Engine::Prefab>{});
    if (c.Warmed) {
      EXPECT_TRUE(f.LogSink->Contains(Engine::LogLevel::Error, c.Error));
    }
    auto& played = f.Player->Play(bad, VectorPositionProvider({}), 2);
    auto& again = f.Player->Play(bad, VectorPositionProvider({}), 2);
    // A caller gets an object back even for a bad template. It has no scene object, accepts Stop
    // and Play without being listed, and is the same one for both calls.
    EXPECT_EQ(played.GetSceneObject(), nullptr);
    played.Stop();
    played.Play();
    EXPECT_EQ(&played, &again);
    EXPECT_TRUE(f.Player->GetPlayed().empty());
    EXPECT_EQ(f.LogSink->Count(c.Error), 1) << "named once";
    // BareCold has no pool when it is played, yet it gets only the error and not the advice to
    // warm it.
    EXPECT_FALSE(f.LogSink->Contains(Engine::LogLevel::Warning, std::string(c.Name) + " is cold. Warmup it first."));
    // The children are counted after a frame has passed, which leaves time for a destruction that
    // is carried out late.
    f.Step();
    EXPECT_EQ(f.Group->ChildCount(), 0) << "no half-made instance is left behind";
  }
}

// A mark that moves, and that can go away: the effect reads it in place.
struct Walker final : Engine::Component, Game::FX::IPositionProvider {
  // As a component it goes away with its game object, which lets the test remove a provider while
  // an effect still follows it.
  Engine::Vec3 GetPosition() const override { return GetGameObject().Position(); }
};

TEST(FXPlayer, AnEffectFollowsItsProviderAfterEveryFrameAndStopsWhenAMarkItFollowsIsGone) {
  PlayerFixture f;
  const auto loop = f.Template("Loop", "LoopFXPlayable", Steady);
  f.Start({loop});
  Engine::GameObject& cart = f.World().Create("Cart");
  Engine::GameObject& walkerObject = f.World().Create("Walker");
  Walker& walker = walkerObject.Add<Walker>();

  // This provider is a temporary that ends with the statement, so the effect has to keep a copy of
  // its own to go on following the cart. The walker below is a lasting object and is read in
  // place.
  auto& onCart = dynamic_cast<FXPlayable&>(f.Player->Play(loop, Game::FX::TransformPositionProvider(cart), -1));
  auto& onWalker = dynamic_cast<FXPlayable&>(f.Player->Play(loop, walker, -1));
  // Both marks move after Play, so the positions checked below can only come from a later reading.
  cart.SetPosition({4, 1, 0});
  walkerObject.SetPosition({-2, 3, 0});
  f.Frame();
  EXPECT_EQ(onCart.GetGameObject().Position(), (Engine::Vec3{4, 1, 0}));
  EXPECT_EQ(onWalker.GetGameObject().Position(), (Engine::Vec3{-2, 3, 0}));

  // A fixed point set by the holder replaces the provider.
  onCart.SetPosition({9, 9, 0});
  cart.SetPosition({0, 0, 0});
  f.Frame();
  EXPECT_EQ(onCart.GetGameObject().Position(), (Engine::Vec3{9, 9, 0}));

  f.World().Destroy(walkerObject);
  // Three frames leave room for the stop and then the return. The instance keeps the last position
  // it read, even once it is back in the pool.
  f.Frame(3);
  EXPECT_EQ(onWalker.GetGameObject().Position(), (Engine::Vec3{-2, 3, 0}));
  EXPECT_FALSE(f.Listed(onWalker)) << "the effect of a mark that is gone stops and goes back to its pool";
  EXPECT_TRUE(f.Listed(onCart));
}

TEST(FXPlayer, ARestartOfAKeptInstanceStartsItsParticlesAgainWithoutListingItTwice) {
  PlayerFixture f;
  const auto burst = f.Template("Burst", "FXPlayable", Burst);
  f.Start({burst});
  FXPlayable& effect = f.Play(burst, -1, {1, 2, 0});
  // Twelve frames are enough for the particles to die but fewer than fifteen, so the instance is
  // still listed when it is played again.
  f.Frame(12);
  EXPECT_EQ(f.Sparks(effect).ParticleCount(), 0);
  effect.Play();
  f.Frame();
  EXPECT_GT(f.Sparks(effect).ParticleCount(), 0);
  EXPECT_EQ(f.Player->GetPlayed().size(), 1u);
  // The restart counts its fifteen frames anew.
  EXPECT_EQ(f.FramesUntilReturned(effect), 15);
}

}  // namespace
