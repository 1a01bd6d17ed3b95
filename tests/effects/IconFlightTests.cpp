/*
 * Checks that FlyIcon, which moves, turns and resizes an icon with a single tween, gives the same
 * result as separate tweens would. Two tests fly one object with FlyIcon and a twin with ordinary
 * path, angle or scale tweens, then compare the two after each frame. The remaining test pauses a
 * flight and counts the tweens on its icon. In the comparisons the default ease has to be set
 * before the tweens are made, since neither side is given an ease of its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "effects/FXDropResourcesManager/IconFlight.h"
#include "platform/tween/Path.h"
#include "tests/platform/tween/TweenFixture.h"

namespace {

using Game::FX::IconTurn;

// The flight of one tween must show, frame by frame, what a path tween and a turn tween started
// together show: the same positions along the curve and the same rotations, to the bit.
TEST(IconFlights, MoveAndTurnAsAPathAndARotationStartedTogether) {
  struct Case {
    std::string Name;
    Tween::Ease Curve;
    std::optional<IconTurn> Turn;
    Engine::Vec3 ParentAt;
    // Empty means that the icon keeps its angle; the reference then gets no turn tween either.
    float ParentZDegrees;
  };
  const Case cases[] = {
      {"the usual flight", Tween::Ease::OutQuad, IconTurn{30, 0.4f}, {0, 0, 0}, 0},
      {"a turn that ends between frames, on a moved canvas", Tween::Ease::OutQuad, IconTurn{-150, 0.25f}, {3, -2, 0}, 0},
      {"a turn as long as the flight, on a turned parent", Tween::Ease::Linear, IconTurn{200, 0.5f}, {1, 1, 0}, 90},
      {"no turn", Tween::Ease::InOutCubic, std::nullopt, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TweenFixture f;
    f.Tweens.SetDefaultEase(c.Curve);
    auto& parent = f.World().Create("icons");
    parent.SetPosition(c.ParentAt);
    parent.SetLocalRotation(Engine::Quat::FromZDegrees(c.ParentZDegrees));
    auto& flown = f.World().Create("flown", &parent);
    auto& reference = f.World().Create("reference", &parent);
    // Both icons get the same starting pose after the parent has been placed and turned, so any
    // difference later comes from the tweens.
    for (Engine::GameObject* icon : {&flown, &reference}) {
      icon->SetPosition({-4, 5, 0});
      icon->SetLocalRotation(Engine::Quat::FromZDegrees(10));
    }
    const Engine::Vec3 control{2, 1, 0};
    const Engine::Vec3 target{8, 4, 0};

    const Tween::TweenHandle flight = Game::FX::FlyIcon(f.Tweens, flown, control, target, 0.5f, c.Turn);
    // The angle is tweened as a plain number, not as the shortest rotation: from 10 to 200 degrees
    // it goes 190 degrees up, where the shortest way would be 170 degrees down.
    if (c.Turn)
      Tween::ToFloat(
          f.Tweens, reference, [](const Engine::GameObject& o) { return o.LocalRotation().ZDegrees(); },
          [](Engine::GameObject& o, float z) { o.SetLocalRotation(Engine::Quat::FromZDegrees(z)); }, c.Turn->ZDegrees,
          c.Turn->Seconds);
    const Tween::TweenHandle path = Tween::PathPosition(f.Tweens, reference, {control, target}, 0.5f);

    // Eight frames run past the end of the flight, so the last ones also check that both icons
    // rest in the same place.
    for (int frame = 0; frame < 8; ++frame) {
      SCOPED_TRACE(frame);
      f.Step();
      EXPECT_EQ(flown.Position().x, reference.Position().x);
      EXPECT_EQ(flown.Position().y, reference.Position().y);
      EXPECT_EQ(flown.Position().z, reference.Position().z);
      const Engine::Quat a = flown.LocalRotation();
      const Engine::Quat b = reference.LocalRotation();
      // Comparing the four components is stricter than comparing angles, because a quaternion and
      // its negative describe the same rotation but would fail here.
      EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w);
      // Both handles must go inactive in the same frame, not merely both be finished at the end.
      EXPECT_EQ(flight.IsActive(), path.IsActive());
    }
    EXPECT_FALSE(flight.IsActive());
    EXPECT_EQ(flown.Position().x, target.x);
    EXPECT_EQ(flown.Position().y, target.y);
  }
}

// A paused flight holds both its place and its angle; it is the icon's only tween.
TEST(IconFlights, APausedFlightStandsStillAndTheIconsTweensAreOne) {
  TweenFixture f;
  auto& icon = f.Thing({0, 0, 0});
  const Tween::TweenHandle flight = Game::FX::FlyIcon(f.Tweens, icon, {1, 2, 0}, {4, 4, 0}, 0.5f, IconTurn{90, 0.4f});
  // The move and the turn share one tween, which is why the single Pause below can hold both.
  EXPECT_EQ(f.Tweens.ActiveCount(), 1u);
  f.Step(2);
  flight.Pause();
  const Engine::Vec3 at = icon.Position();
  const float angle = icon.LocalRotation().ZDegrees();
  f.Step(3);
  EXPECT_EQ(icon.Position().x, at.x);
  EXPECT_EQ(icon.Position().y, at.y);
  EXPECT_EQ(icon.LocalRotation().ZDegrees(), angle);
  flight.Play();
  f.Step(6);
  EXPECT_FALSE(flight.IsActive());
  ExpectNear(icon.Position(), {4, 4, 0});
  EXPECT_NEAR(icon.LocalRotation().ZDegrees(), 90, 1e-3f);
  // Kill finds nothing to stop, so no helper tween is left on the icon once the flight is over.
  EXPECT_EQ(f.Tweens.Kill(icon), 0);
}

// A resize inside the flight shows what a scale tween inserted at its delay would: it starts from
// the size the icon has by then and ends exactly on its scale, whatever frame the end falls in.
TEST(IconFlights, AResizeInsideTheFlightIsAScaleTweenStartedAtItsDelay) {
  struct Case {
    std::string Name;
    // The values are the delay, the scale to reach and the seconds it takes: {0.2f, 1.4f, 0.5f}
    // shrinks to 1.4 between 0.2 s and 0.7 s of the flight.
    Game::FX::IconResize Resize;
  };
  const Case cases[] = {
      {"a shrink from 0.2 s over half the flight", {0.2f, 1.4f, 0.5f}},
      {"a growth at once that ends between frames", {0, 3, 0.37f}},
      {"a resize that outlasts the flight stops with it", {0.5f, 0.5f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TweenFixture f;
    f.Tweens.SetDefaultEase(Tween::Ease::OutQuad);
    auto& flown = f.Thing({0, 0, 0});
    auto& reference = f.Thing({0, 0, 0});
    // Starting from 2.2 makes 1.4 a shrink and 3 a growth.
    for (Engine::GameObject* icon : {&flown, &reference}) icon->SetLocalScale({2.2f, 2.2f, 2.2f});
    const Tween::TweenHandle flight =
        Game::FX::FlyIcon(f.Tweens, flown, {1, 1, 0}, {3, 0, 0}, 1, std::nullopt, c.Resize);
    const float s = c.Resize.Scale;
    Tween::ToVec3(f.Tweens, reference, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                  Engine::Vec3{s, s, s}, c.Resize.Seconds)
        .SetDelay(c.Resize.Delay);
    // The loop ends with the flight because the reference may go on: in the last case its scale
    // tween runs until 2.5 s, while the flight stops after 1 s. The frame in which the flight ends
    // is still compared.
    for (int frame = 0; frame < 12 && flight.IsActive(); ++frame) {
      SCOPED_TRACE(frame);
      f.Step();
      EXPECT_NEAR(flown.LocalScale().x, reference.LocalScale().x, 1e-5f);
      EXPECT_EQ(flown.LocalScale().x, flown.LocalScale().y);
    }
    EXPECT_FALSE(flight.IsActive());
    // Only a resize that fits in the one-second flight reaches its scale. The first two cases end
    // at 0.7 s and 0.37 s; the third would need 2.5 s and is left out.
    if (c.Resize.Delay + c.Resize.Seconds <= 1) {
      EXPECT_EQ(flown.LocalScale().x, s) << "exactly on its scale";
    }
  }
}

}  // namespace
