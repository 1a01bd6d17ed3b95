/*
 * Checks easing curves by value: exactly 0 and 1 at the ends, a close match in the middle, clamped
 * progress outside that range and an exception for an unknown curve.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/tween/Ease.h"

using Tween::Ease;

namespace {

struct EaseCase {
  Ease Curve;
  float Half;  // the value at 0.5; every curve runs from 0 at 0 to 1 at 1
};

TEST(Eases, StandardCurvesAtTheirEndsAndMiddle) {
  const std::vector<EaseCase> cases = {
      {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},      {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::OutBounce, 0.765625f},  {Ease::OutElastic, 1.015625f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Curve));
    EXPECT_EQ(Tween::Evaluate(c.Curve, 0), 0.0f);
    EXPECT_NEAR(Tween::Evaluate(c.Curve, 0.5f), c.Half, 1e-5);
    EXPECT_EQ(Tween::Evaluate(c.Curve, 1), 1.0f);
  }
}

TEST(Eases, ProgressOutsideZeroToOneIsClampedAndAnUnknownCurveThrows) {
  // The progress is clamped, not the result: OutBack itself goes above 1 on the way, to 1.0876975
  // at one half.
  EXPECT_EQ(Tween::Evaluate(Ease::OutBack, 1.5f), 1.0f);
  EXPECT_EQ(Tween::Evaluate(Ease::InBack, -0.5f), 0.0f);
  // Each half of an in-out curve gets its own check: 2 × 0.25² = 0.125, and 1 - 4 × 0.25³ =
  // 0.9375.
  EXPECT_NEAR(Tween::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
  EXPECT_NEAR(Tween::Evaluate(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6);
  EXPECT_THROW(Tween::Evaluate(static_cast<Ease>(99), 0.5f), std::logic_error);
}

}  // namespace
