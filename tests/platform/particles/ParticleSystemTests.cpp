/*
 * Steps emitters frame by frame and compares exact particle counts, positions, colours and random
 * draws with values worked out by hand. A step is a tenth of a second, so a rate of 10 makes one
 * particle a frame. A particle is born at age 0 within the step, counts at once, and is gone in
 * the step where its age reaches its lifetime. Where a test needs known directions or sizes it
 * hands the emitter a scripted random source, whose list of requests also shows the order of the
 * draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/core/ScriptedFloatRandom.h"
#include "tests/platform/particles/ParticleFixture.h"

using Particles::EmitterSettings;
using Particles::ParticleSystem;

namespace {
// Steps first and counts afterwards, so the first entry is the state after one frame and not the
// state at the call.
std::vector<int> CountsOver(ParticleFixture& f, ParticleSystem& system, int frames) {
  std::vector<int> counts;
  for (int i = 0; i < frames; ++i) {
    f.Step();
    counts.push_back(system.ParticleCount());
  }
  return counts;
}
}  // namespace

TEST(ParticleSystem, TheLiveCountIsExactEveryFrame) {
  struct Case {
    const char* Name;
    EmitterSettings Settings;
    std::vector<int> Counts;
  };
  EmitterSettings bursts = Steady(0, 0.25f);
  // The burst at 0.2 falls in the second frame: 5 + 3 = 8. The first five reach age 0.3 in the
  // fourth frame, past their 0.25, which leaves 3, and those go one frame later.
  bursts.Bursts = {{0, 5}, {0.2f, 3}};
  const Case cases[] = {
      // Born this frame counts; one at the end of its life is gone: three alive at 10/s for 0.3 s.
      {"rate", Steady(10, 0.3f), {1, 2, 3, 3, 3, 3}},
      // Two and a half a frame come out as whole particles, none lost.
      {"fractional rate", Steady(25, 10), {2, 5, 7, 10, 12}},
      {"maximum", Steady(10, 1, 2), {1, 2, 2, 2}},
      {"zero maximum", Steady(10, 1, 0), {0, 0}},
      {"bursts", bursts, {5, 8, 8, 3, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh fixture for each case keeps the clock and the particles of one case out of the next.
    ParticleFixture f;
    auto& system = f.Emitter("fx", c.Settings);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Play();
    EXPECT_EQ(CountsOver(f, system, static_cast<int>(c.Counts.size())), c.Counts);
  }
}

TEST(ParticleSystem, StopEndsEmissionClearRemovesAndPlayStartsOverWithItsBursts) {
  ParticleFixture f;
  EmitterSettings settings = Steady(10, 0.3f);
  settings.Bursts = {{0, 4}};
  auto& system = f.Emitter("fx", settings);
  // An emitter does not start by itself: three frames without Play leave it empty.
  f.Step(3);
  EXPECT_EQ(system.ParticleCount(), 0) << "stopped until played";
  EXPECT_FALSE(system.IsPlaying());

  system.Play();
  // The first frame brings the burst of 4 and one particle from the rate, the second frame one
  // more.
  EXPECT_EQ(CountsOver(f, system, 2), (std::vector<int>{5, 6}));
  system.Stop();
  EXPECT_FALSE(system.IsPlaying());
  // Stop leaves the living alone. The five of the first frame are 0.2 old in the next step, so 6
  // still live. They end in the step after it, and the last one a frame later.
  EXPECT_EQ(CountsOver(f, system, 4), (std::vector<int>{6, 1, 0, 0}));

  system.Play();
  EXPECT_EQ(CountsOver(f, system, 2), (std::vector<int>{5, 6}));
  system.Clear();
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_TRUE(system.IsPlaying());
  // Clear does not rewind the clock, so only the rate adds a particle and the burst at 0 stays
  // spent.
  EXPECT_EQ(CountsOver(f, system, 1), (std::vector<int>{1}));
  // Playing again restarts the clock even while it plays: the burst at 0 comes again.
  system.Play();
  // Play keeps what is alive: the one particle from before, the burst of 4, and one from the rate.
  EXPECT_EQ(CountsOver(f, system, 1), (std::vector<int>{1 + 4 + 1}));
}

TEST(ParticleSystem, EmissionOffMakesNothingLosesItsBurstsAndLetsTheLivingRunOut) {
  ParticleFixture f;
  EmitterSettings settings = Steady(10, 0.3f);
  // The burst is due in the third frame, which runs from 0.2 to 0.3 and is the first one with
  // emission switched off.
  settings.Bursts = {{0.25f, 10}};
  auto& system = f.Emitter("fx", settings);
  system.Play();
  f.Step(2);
  system.SetEmissionEnabled(false);
  // The two living particles age as usual and end in the second and third of these frames. The
  // clock runs on past 0.25 without making the burst.
  EXPECT_EQ(CountsOver(f, system, 3), (std::vector<int>{2, 1, 0}));
  EXPECT_TRUE(system.IsPlaying());
  system.SetEmissionEnabled(true);
  // Emission resumes at the plain rate. Neither the burst nor the particles of the silent frames
  // are made up for.
  EXPECT_EQ(CountsOver(f, system, 2), (std::vector<int>{1, 2}));
}

TEST(ParticleSystem, PlayStopAndClearReachTheChildrenUnlessAskedNotTo) {
  ParticleFixture f;
  auto& root = f.Emitter("root", Steady(10, 1));
  auto& child = f.Emitter("child", Steady(10, 1), &root.GetGameObject());
  auto& hidden = f.Emitter("hidden", Steady(10, 1), &child.GetGameObject());
  // Switched off before Play, so the test can tell being told to play from actually being stepped.
  hidden.GetGameObject().SetActive(false);

  root.Play(false);
  EXPECT_TRUE(root.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
  // The root is already playing here. The call must still go down to the child and on to the
  // grandchild, even though the latter is inactive.
  root.Play();
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_TRUE(hidden.IsPlaying());
  f.Step(3);
  EXPECT_EQ(child.ParticleCount(), 3);
  EXPECT_EQ(hidden.ParticleCount(), 0) << "an inactive system does not step";

  // With false only the child itself is emptied, and the parent keeps its three particles.
  child.Clear(false);
  EXPECT_EQ(child.ParticleCount(), 0);
  EXPECT_EQ(root.ParticleCount(), 3);
  root.Clear();
  EXPECT_EQ(root.ParticleCount(), 0);
  root.Stop();
  EXPECT_FALSE(child.IsPlaying());
  EXPECT_FALSE(hidden.IsPlaying());
  f.Step();
  // Had either system gone on emitting, a step at 10 a second would have made a particle, so zero
  // shows that both have stopped.
  EXPECT_EQ(root.ParticleCount() + child.ParticleCount(), 0);
}

TEST(ParticleSystem, ParticlesFlyFromWhereTheyWereBornWithTheirDrawsAndTurnToTheEndColour) {
  ParticleFixture f;
  // Direction 90° (straight up), speed 2, lifetime 1, size 0.5.
  ScriptedFloatRandom random({90, 2, 1, 0.5f});
  EmitterSettings settings = Steady(0, 0);
  // A single particle means one round of draws, so the four scripted values all belong to it.
  settings.Bursts = {{0, 1}};
  settings.Speed = {1, 3};
  settings.LifetimeSeconds = {0.5f, 1.5f};
  settings.Size = {0.25f, 0.75f};
  settings.StartColor = {1, 0, 0, 1};
  settings.EndColor = {0, 0, 1, 0};
  auto& system = f.Emitter("fx", settings, random);
  system.GetGameObject().SetPosition({1, 2, -1});
  system.Play();
  f.Step();
  ASSERT_EQ(system.ParticleCount(), 1);
  // Comparing the whole list fixes the number of draws, their order and their ranges: direction,
  // speed, lifetime, size. An extra or swapped draw would hand the scripted values to the wrong
  // properties.
  EXPECT_EQ(random.Asked, (std::vector<std::pair<float, float>>{{0, 360}, {1, 3}, {0.5f, 1.5f}, {0.25f, 0.75f}}));
  const auto& p = system.Particles()[0];
  // At age 0 the particle has not moved or changed colour yet, so exact comparison works. The z of
  // the emitter is taken over too.
  EXPECT_EQ(p.Position, (Engine::Vec3{1, 2, -1}));
  EXPECT_EQ(p.Color, settings.StartColor);
  EXPECT_EQ(p.Size, 0.5f);

  // The particle no longer follows its emitter.
  system.GetGameObject().SetPosition({5, 5, 0});
  f.Step(5);
  const auto& q = system.Particles()[0];
  EXPECT_NEAR(q.Position.x, 1, 1e-5);
  // Half a second at speed 2 straight up adds 1 to the y of 2. Half the lifetime is over as well,
  // so red, blue and alpha all stand at 0.5. These values build up over several float steps, hence
  // the tolerance.
  EXPECT_NEAR(q.Position.y, 3, 1e-5);
  EXPECT_EQ(q.Position.z, -1);
  EXPECT_NEAR(q.Color.r, 0.5f, 1e-5);
  EXPECT_NEAR(q.Color.b, 0.5f, 1e-5);
  EXPECT_NEAR(q.Color.a, 0.5f, 1e-5);
  f.Step(5);
  // Ten steps after birth the age equals the lifetime of 1, and the particle is gone.
  EXPECT_EQ(system.ParticleCount(), 0);
}

TEST(ParticleSystem, OneSeedGivesTheSameParticles) {
  auto run = [] {
    ParticleFixture f;
    EmitterSettings settings = Steady(30, 0.5f);
    settings.Speed = {0.5f, 2};
    auto& system = f.Emitter("fx", settings);
    system.Play();
    f.Step(10);
    std::vector<Engine::Vec3> at;
    for (const auto& p : system.Particles()) at.push_back(p.Position);
    return at;
  };
  auto first = run();
  // 30 a second is 3 a frame, and a life of 0.5 s spans five frames: 3 × 5 = 15. The size check
  // also keeps two empty runs from passing as equal.
  EXPECT_EQ(first.size(), 15u);
  EXPECT_EQ(first, run());
}

TEST(ParticleSystem, ShapesPlaceParticlesAtThePointOnTheDiscOrOnTheRingOfTheirRadius) {
  struct Case {
    const char* Name;
    Particles::EmitterShape Shape;
    std::vector<float> Draws;  // direction, speed, lifetime, size, then the circle's share of its area
    float Distance;
  };
  const Case cases[] = {
      {"point", Particles::EmitterShape::Point, {0, 1, 1, 1}, 0},
      {"donut", Particles::EmitterShape::Donut, {0, 1, 1, 1}, 2},
      // A quarter of the disc's area lies within half its radius.
      {"circle", Particles::EmitterShape::Circle, {0, 1, 1, 1, 0.25f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ParticleFixture f;
    ScriptedFloatRandom random({c.Draws.begin(), c.Draws.end()});
    EmitterSettings settings = Steady(0, 1);
    settings.Bursts = {{0, 1}};
    settings.Shape = c.Shape;
    settings.Radius = 2;
    auto& system = f.Emitter("fx", settings, random);
    system.GetGameObject().SetPosition({1, 1, 0});
    system.Play();
    f.Step();
    ASSERT_EQ(system.ParticleCount(), 1);
    // The circle takes a fifth draw for the distance. Point and donut must stop at four, or their
    // request lists would be longer than the script.
    EXPECT_EQ(random.Asked.size(), c.Draws.size());
    // Born at its distance along direction 0°, and flying further out along it.
    EXPECT_NEAR(system.Particles()[0].Position.x, 1 + c.Distance, 1e-5);
    EXPECT_NEAR(system.Particles()[0].Position.y, 1, 1e-5);
    f.Step();
    // Speed 1 for one step of 0.1 s adds 0.1 along x.
    EXPECT_NEAR(system.Particles()[0].Position.x, 1 + c.Distance + 0.1f, 1e-5);
  }
}

TEST(ParticleSystem, TheRadiusIsReadAndSetAndAStoppedSystemIsOneWithNothingLeftAlive) {
  ParticleFixture f;
  EmitterSettings settings = Steady(10, 0.2f);
  settings.Shape = Particles::EmitterShape::Circle;
  auto& system = f.Emitter("fx", settings);
  EXPECT_TRUE(system.HasRadius());
  system.SetRadius(0.001f);
  EXPECT_EQ(system.Radius(), 0.001f);
  system.SetRadius(-3);
  // A negative radius is clamped to 0, while a tiny positive one is kept as given.
  EXPECT_EQ(system.Radius(), 0);
  EXPECT_FALSE(f.Emitter("dot", Steady(1, 1)).HasRadius());

  EXPECT_TRUE(system.IsStopped()) << "never played";
  system.Play();
  // Play counts at once, before a step has produced any particle.
  EXPECT_FALSE(system.IsStopped());
  f.Step(2);
  // Two particles live at this point, aged 0.1 and 0. With a lifetime of 0.2 the first ends in the
  // next step and the second in the one after, which is when the system becomes stopped.
  system.Stop();
  EXPECT_FALSE(system.IsStopped()) << "its particles still live";
  f.Step();
  EXPECT_FALSE(system.IsStopped());
  f.Step();
  EXPECT_TRUE(system.IsStopped());
}
