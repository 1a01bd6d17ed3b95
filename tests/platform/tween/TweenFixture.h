#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "tests/platform/core/EngineFixture.h"

// What happened to a target, kept outside it so that it can be read after the target is destroyed.
struct Probe {
  int Writes = 0;
};

// A component with a float behind accessors, as a volume, an alpha or a camera size would be.
struct Dial : Engine::Component {
  explicit Dial(Probe* probe = nullptr) : Writes(probe) {}
  float GetValue() const { return Value; }
  void SetValue(float v) {
    Value = v;
    if (Writes) ++Writes->Writes;
  }
  float Value = 0;
  Probe* Writes = nullptr;
};

// The headless engine (0.1 s frames) with a tween system in its tween phase.
struct TweenFixture : EngineFixture {
  TweenFixture() : Tweens(engine->Log()) { Tweens.Install(*engine); }

  Dial& MakeDial(float value = 0, Probe* probe = nullptr) {
    auto& dial = World().Create("dial").Add<Dial>(probe);
    dial.Value = value;
    return dial;
  }
  // A linear float tween of the dial, the usual subject of these tests.
  Tween::TweenHandle Linear(Dial& dial, float end, float seconds) {
    return Tween::ToFloat(Tweens, dial, &Dial::GetValue, &Dial::SetValue, end, seconds).SetEase(Tween::Ease::Linear);
  }

  // An object standing at `at`, for the moves, jumps and flights.
  Engine::GameObject& Thing(Engine::Vec3 at) {
    auto& object = World().Create("thing");
    object.SetPosition(at);
    return object;
  }

  Tween::TweenSystem Tweens;
};

inline void ExpectNear(Engine::Vec3 actual, Engine::Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
