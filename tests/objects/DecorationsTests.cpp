// The level's decorations over a headless engine of 0.1 s frames: their pause rules, how they move
// and what they write to their own materials.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "objects/Environment/Bubble.h"
#include "objects/Environment/Plant.h"
#include "objects/Environment/PortalZone.h"
#include "objects/Environment/Pterodactyl.h"
#include "platform/animation/AnimationData.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "tests/objects/DecorWorld.h"
#include "tests/platform/core/ScriptedFloatRandom.h"

namespace DecorTest {
namespace {

using Game::Entities::Environment::Bubble;
using Game::Entities::Environment::Plant;
using Game::Entities::Environment::PortalZone;
using Game::Entities::Environment::Pterodactyl;

// The tests that compare the sway from frame to frame read it by this id; the other material
// properties are read by name.
constexpr int32_t Skew = Render::PropertyToId("_Skew");

// Who moves while the game is paused, by game state: plants and pterodactyls on the briefing and the
// win screen, the portal zone on the win screen only.
struct PauseCase {
  // One row of the table below. PlantMoves is also what the pterodactyl test expects, since both
  // follow the same rule.
  GameState State;
  bool Paused;
  bool PlantMoves;
  bool PortalMoves;
};
// The unpaused row is the control: without it, a decoration that never moved would pass the paused
// rows that expect stillness. PreGameplay is the one row where plants and the portal differ, so it
// is what tells the two rules apart.
const PauseCase PauseCases[] = {
    {GameState::Gameplay, false, true, true},     {GameState::Gameplay, true, false, false},
    {GameState::PreGameplay, true, true, false},  {GameState::Victory, true, true, true},
    {GameState::GameOver, true, false, false},
};

// The texture is 200 × 100, so a share of its width differs from the same share of its height and
// swapped axes would show in the bounds.
struct PlantWorld : DecorWorld {
  std::shared_ptr<Render::Texture> texture = std::make_shared<Render::Texture>(200, 100);
  // The sprite and the shared material are on the renderer before Construct, because the plant
  // builds its own material from them. A null random leaves the look as it is, for tests that only
  // watch the sway.
  Plant& Make(ScriptedFloatRandom* random = nullptr) {
    auto& object = World().Create("Plant");
    auto& renderer = object.Add<Render::SpriteRenderer>();
    // A 50 × 40 picture at (20, 10) of the texture, standing on its lower quarter.
    renderer.SetSprite(std::make_shared<Render::Sprite>(texture, Engine::Rect{20, 10, 50, 40}, Engine::Vec2{0.5f, 0.25f}));
    renderer.Materials().SetShared(std::make_shared<Render::Material>(Render::Shader::Find("Sprites/Plant")));
    auto& plant = object.Add<Plant>();
    plant.Construct(&Pause, &Game, &renderer, random);
    return plant;
  }
};

TEST(Plant, ItsOwnMaterialKnowsTheSpritesRectAndSwaysWithRealTime) {
  PlantWorld w;
  // Real time runs at 0.25 s a frame against 0.1 s of game time, so a sway driven by game time
  // would miss the expected sine.
  w.Clock->SetRealTimePerFrame(0.25);
  auto& plant = w.Make();
  auto& renderer = *plant.GetGameObject().Get<Render::SpriteRenderer>();
  // Copied before the first step, so that it can still be compared after the plant has a material
  // of its own.
  const auto shared = renderer.Materials().Shared();
  w.Step();
  ASSERT_FALSE(plant.IsNull());
  const auto& material = plant.GetMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_NE(material, shared) << "each plant sways on a material of its own";
  // Pivot height × picture height / texture height: 0.25 × 40 / 100 = 0.1, the height of the
  // plant's foot in texture space.
  EXPECT_FLOAT_EQ(material->GetFloat("_SkewHeight"), 0.25f * 40 / 100);
  // The rect as shares of the texture, position then size: 20/200 = 0.1, 10/100 = 0.1, 50/200 =
  // 0.25, 40/100 = 0.4. The last two are not the far corner, which would be 0.35 and 0.5.
  const auto bounds = material->GetVector("_SpriteBounds");
  EXPECT_FLOAT_EQ(bounds.x, 0.1f);
  EXPECT_FLOAT_EQ(bounds.y, 0.1f);
  EXPECT_FLOAT_EQ(bounds.z, 0.25f);
  EXPECT_FLOAT_EQ(bounds.w, 0.4f);
  for (int i = 0; i < 3; ++i) {
    w.Step();
    // Read after the step, so it is the time the plant used in that frame; at 0.5 s the skew would
    // be sin(0.5) × 2, about 0.96.
    const double now = w.World().Time().RealtimeSinceStartup();
    EXPECT_NEAR(material->GetFloat(Skew), std::sin(now) * 2, 1e-5);
  }
}

TEST(Plant, ALookOfItsOwnDrawnOnceAndNothingWithoutASprite) {
  PlantWorld w;
  // Colour r, g, b; scale; flip draw.
  ScriptedFloatRandom random({0.9f, 0.8f, 0.7f, 1.1f, 0.2f});
  auto& plant = w.Make(&random);
  plant.RndColorAmount = 0.3f;
  plant.RndScaleAmount = 0.4f;
  plant.IsRndFlip = true;
  w.Step();
  // The ranges in the order they were asked for, which must match the order of the scripted
  // values. A colour amount of 0.3 reaches down from 1, giving 0.7 to 1 for each channel, while a
  // scale amount of 0.4 is split around 1, giving 0.8 to 1.2.
  EXPECT_EQ(random.Asked, (std::vector<std::pair<float, float>>{{0.7f, 1}, {0.7f, 1}, {0.7f, 1}, {0.8f, 1.2f}, {0, 1}}));
  EXPECT_EQ(plant.GetGameObject().Get<Render::SpriteRenderer>()->GetColor(), (Engine::Color{0.9f, 0.8f, 0.7f, 1}));
  // One scale draw serves all three axes, so the plant keeps its proportions; the flip draw of 0.2
  // mirrors it by negating x alone.
  EXPECT_EQ(plant.GetGameObject().LocalScale(), (Engine::Vec3{-1.1f, 1.1f, 1.1f}));

  // A renderer with neither sprite nor material: the plant must report itself null and get through
  // its frames without making a material.
  auto& bare = w.World().Create("Bare");
  auto& renderer = bare.Add<Render::SpriteRenderer>();
  auto& none = bare.Add<Plant>();
  none.Construct(&w.Pause, &w.Game, &renderer, nullptr);
  w.Step(2);
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.GetMaterial(), nullptr);
}

TEST(Plant, HoldsStillWhilePausedExceptOnTheBriefingAndTheWinScreen) {
  for (const PauseCase& c : PauseCases) {
    SCOPED_TRACE(std::string(Game::Managers::GameManager::ToString(c.State)) + (c.Paused ? " paused" : ""));
    PlantWorld w;
    w.Clock->SetRealTimePerFrame(0.25);
    auto& plant = w.Make();
    // The first frame runs before the state changes, so that there is a material and a skew to
    // compare with.
    w.Step();
    w.Game.State = c.State;
    w.Pause.SetGamePaused(c.Paused);
    const float before = plant.GetMaterial()->GetFloat(Skew);
    w.Step();
    EXPECT_EQ(plant.GetMaterial()->GetFloat(Skew) != before, c.PlantMoves);
  }
}

struct PterodactylWorld : DecorWorld {
  Pterodactyl& Make(Pterodactyl::EDirection direction, ScriptedFloatRandom& random) {
    auto& object = World().Create("Pterodactyl");
    // The depth of 7 differs from the borders' 0, so a flight that took its z from the borders
    // would be noticed.
    object.SetPosition({0, 0, 7});
    auto& view = View(object, "idle");
    auto& pterodactyl = object.Add<Pterodactyl>();
    // Set before Construct, because the flip that depends on it is checked before any frame has
    // run.
    pterodactyl.Direction = direction;
    pterodactyl.Speed = 10;
    // Both bounds of the wait, then two points for the left border and two for the right. A wait
    // of 0.15 s falls between frames of 0.1 s, so it is still running after one frame and over
    // after the second.
    pterodactyl.Setting = {0.15f, 0.15f, {-10, 2, 0}, {-10, 4, 0}, {10, 0, 0}, {10, 2, 0}};
    pterodactyl.Construct(&Pause, &Game, nullptr, &view, &random);
    return pterodactyl;
  }
};

TEST(Pterodactyl, WaitsThenCrossesFromTheBorderItFliesFromKeepingItsDepth) {
  for (auto direction : {Pterodactyl::EDirection::Left, Pterodactyl::EDirection::Right}) {
    const bool right = direction == Pterodactyl::EDirection::Right;
    SCOPED_TRACE(right ? "right" : "left");
    PterodactylWorld w;
    // Waiting time, then t on the right border and t on the left border, then a long wait.
    ScriptedFloatRandom random({0.15f, 0.5f, 0.25f, 5});
    auto& p = w.Make(direction, random);
    EXPECT_EQ(p.GetGameObject().Get<Skeleton::SkeletalView>()->InitialFlipX(), right) << "the picture faces left";
    w.Step();
    EXPECT_EQ(p.GetState(), Pterodactyl::EState::Stay);
    w.Step(2);
    ASSERT_EQ(p.GetState(), Pterodactyl::EState::Fly);
    const Engine::Vec3 r{10, 1, 0};      // 0.5 × (10, 0) + 0.5 × (10, 2)
    const Engine::Vec3 l{-10, 3.5f, 0};  // 0.25 × (-10, 2) + 0.75 × (-10, 4)
    // The right border is drawn first whichever way it flies; the direction only decides which of
    // the two points is the start.
    EXPECT_EQ(p.StartPosition(), right ? l : r);
    EXPECT_EQ(p.TargetPosition(), right ? r : l);
    // 20 units at 10 a second: two seconds of flight, at its own depth.
    const Engine::Vec3 at = p.GetGameObject().Position();
    EXPECT_EQ(at.z, 7);
    // One second, about half of the way.
    w.Step(10);
    EXPECT_EQ(p.GetState(), Pterodactyl::EState::Fly);
    // The path is hypot(20, 2.5), about 20.16 units or 2.02 s, so 22 frames since the check at the
    // start are enough, and the scripted wait of 5 s keeps it from taking off again.
    w.Step(12);
    EXPECT_EQ(p.GetState(), Pterodactyl::EState::Stay);
    // Compared exactly: at one unit a frame the length is no whole number of steps, so the last
    // step has to end on the target and not beyond it.
    EXPECT_EQ(p.GetGameObject().Position().x, right ? 10 : -10);
    EXPECT_EQ(p.GetGameObject().Position().z, 7);
    // The body tilts along the path, 20 / 20.16 or about 0.992. It is positive in both directions,
    // because facing is left to the flip and not to a half turn.
    EXPECT_NEAR(p.GetGameObject().Right().x, 20 / std::hypot(20.0f, 2.5f), 1e-4);
  }
}

TEST(Pterodactyl, HoldsStillWhilePausedExceptOnTheBriefingAndTheWinScreen) {
  for (const PauseCase& c : PauseCases) {
    SCOPED_TRACE(std::string(Game::Managers::GameManager::ToString(c.State)) + (c.Paused ? " paused" : ""));
    PterodactylWorld w;
    ScriptedFloatRandom random({0.15f, 0.5f, 0.5f});
    auto& p = w.Make(Pterodactyl::EDirection::Left, random);
    // The wait is over within these 0.4 s and the flight of about two seconds is far from its end,
    // so any stillness in the next frame comes from the pause.
    w.Step(4);
    ASSERT_EQ(p.GetState(), Pterodactyl::EState::Fly);
    w.Game.State = c.State;
    w.Pause.SetGamePaused(c.Paused);
    const float before = p.GetGameObject().Position().x;
    w.Step();
    EXPECT_EQ(p.GetGameObject().Position().x != before, c.PlantMoves);
  }
}

TEST(Bubble, RisesAgainAfterADrawnWaitAndNeverPauses) {
  auto clip = std::make_shared<Animation::ClipData>();
  clip->Name = "Rise";
  auto controller = std::make_shared<Animation::ControllerData>();
  controller->Clips = {clip};
  for (const char* name : {"Still", "Bubbles"}) {
    Animation::StateData state;
    state.Name = name;
    controller->States.push_back(state);
  }
  struct Case {
    // The two bounds of the wait, equal in both cases so that its length is fixed.
    float Time1, Time2;
    float LongestMin, LongestMax;  // the most of the clip that plays before it starts over
  };
  // With no wait it starts over every frame; after half a second, some 0.9 of its clip has played.
  for (const Case& c : {Case{0, 0, 0, 0.15f}, Case{0.5f, 0.5f, 0.6f, 1.0f}}) {
    SCOPED_TRACE(c.Time1);
    DecorWorld w;
    auto& object = w.World().Create("Bubbles");
    auto& animator = object.Add<Animation::Animator>(w.engine->Time(), w.engine->Log());
    animator.SetController(controller);
    auto& bubble = object.Add<Bubble>();
    bubble._settings = {c.Time1, c.Time2, 1.5f};
    bubble.Construct(&animator, nullptr);
    // The speed is on the animator straight after Construct, before any frame. At 1.5, a frame of
    // 0.1 s advances the animation by 0.15 s, which is the upper bound of the case without a wait;
    // half a second adds 0.75 s.
    EXPECT_EQ(animator.Speed(), 1.5f);
    w.Game.State = GameState::Gameplay;
    w.Pause.SetGamePaused(true);  // bubbles take no notice
    float longest = 0;
    bool played = false;
    for (int i = 0; i < 30; ++i) {
      w.Step();
      // Latched, so that time spent in the state before the first rise is not measured.
      played = played || animator.CurrentStateName() == "Bubbles";
      if (played) longest = std::max(longest, animator.CurrentNormalizedTime());
    }
    EXPECT_TRUE(played);
    // With no wait the upper bound proves the restarts; with half a second the lower bound proves
    // that the clip was left to play.
    EXPECT_LE(longest, c.LongestMax);
    EXPECT_GE(longest, c.LongestMin);
  }
}

struct PortalWorld : DecorWorld {
  PortalZone& Make(float timer) {
    auto& object = World().Create("Portal");
    auto& renderer = object.Add<Render::SpriteRenderer>();
    renderer.Materials().SetShared(std::make_shared<Render::Material>(Render::Shader::Find("Sprites/PortalZone")));
    auto& portal = object.Add<PortalZone>();
    portal.Timer = timer;
    portal.Construct(&Pause, &Game, &renderer, nullptr, nullptr);
    // Called by hand, as no container runs the portal here; it comes after Construct, and the
    // material can be read as soon as it returns.
    portal.Initialize();
    return portal;
  }
};

TEST(PortalZone, OpensItsHoleOverItsTimerAroundTheGoalAndThenGoes) {
  PortalWorld w;
  auto& portal = w.Make(2);
  const auto material = portal.GetMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetFloat("_Width"), 0);
  w.Step(5);
  EXPECT_EQ(material->GetFloat("_Width"), 0) << "closed until started";
  // The portal destroys its own object when the time is up. The handle can be asked about it
  // afterwards, whereas the `portal` reference must not be used any more.
  Engine::Handle<Engine::GameObject> object(&portal.GetGameObject());
  portal.EffectStart({3, 4, 0});
  // Without a camera the hole opens at the middle of the screen.
  EXPECT_EQ(material->GetVector("_Hole1"), (Render::ShaderVector{0.5f, 0.5f, 0, 0}));
  // One second of two, so the opening is halfway: width 0.6, height 0.75.
  w.Step(10);
  EXPECT_NEAR(material->GetFloat("_Width"), 0.6f, 1e-4);
  EXPECT_NEAR(material->GetFloat("_Height"), 0.75f, 1e-4);
  // 19 frames make 1.9 s, just short of the timer; the two after them pass it at 2.1 s.
  w.Step(9);
  EXPECT_TRUE(object.IsAlive());
  w.Step(2);
  EXPECT_FALSE(object.IsAlive()) << "gone once its two seconds ran out";
}

TEST(PortalZone, WaitsWhilePausedExceptOnTheWinScreen) {
  for (const PauseCase& c : PauseCases) {
    SCOPED_TRACE(std::string(Game::Managers::GameManager::ToString(c.State)) + (c.Paused ? " paused" : ""));
    PortalWorld w;
    auto& portal = w.Make(2);
    portal.EffectStart({});
    // One running frame first, so the countdown is known to be under way before the pause is set.
    w.Step();
    w.Game.State = c.State;
    w.Pause.SetGamePaused(c.Paused);
    const float before = portal.Timeout();
    w.Step();
    EXPECT_EQ(portal.Timeout() != before, c.PortalMoves);
  }
}

}  // namespace
}  // namespace DecorTest
