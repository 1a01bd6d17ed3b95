#include "platform/tween/Punch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/PunchTween.h"

namespace Tween {

namespace {

// The turning points as multiples of the strength: the first swing goes the full way, each one
// after it turns back and reaches a little less, and the swings past the start on the far side
// are cut down by the elasticity.
std::vector<float> Turns(const PunchSettings& settings) {
  const float duration = std::max(0.0f, settings.DurationSeconds);
  const int swings = std::max(1, static_cast<int>(std::lround(std::max(0, settings.Vibrato) * duration)));
  const float elasticity = std::clamp(settings.Elasticity, 0.0f, 1.0f);
  std::vector<float> turns;
  turns.reserve(swings);
  for (int i = 0; i < swings; ++i) {
    float reach = 1 - static_cast<float>(i) / static_cast<float>(swings);
    turns.push_back(i % 2 == 0 ? reach : -reach * elasticity);
  }
  return turns;
}

}  // namespace

TweenHandle Punch(TweenSystem& system, Engine::Handle<Engine::Object> target, std::function<Engine::Vec3()> getter,
                  std::function<void(Engine::Vec3)> setter, const PunchSettings& settings) {
  auto tween = std::make_unique<detail::PunchTween>(std::move(getter), std::move(setter), settings.Strength,
                                                    Turns(settings), settings.DurationSeconds);
  tween->Target = target;
  tween->HasTarget = !target.Id().IsNull();
  TweenHandle handle = system.Add(std::move(tween));
  handle.SetEase(Ease::Linear);
  return handle;
}

TweenHandle PunchScale(TweenSystem& system, Engine::GameObject& object, const PunchSettings& settings) {
  Engine::GameObject* punched = &object;
  return Punch(
      system, Engine::Handle<Engine::Object>(punched), [punched] { return punched->LocalScale(); },
      [punched](Engine::Vec3 scale) { punched->SetLocalScale(scale); }, settings);
}

TweenHandle PunchPosition(TweenSystem& system, Engine::GameObject& object, const PunchSettings& settings) {
  Engine::GameObject* punched = &object;
  return Punch(
      system, Engine::Handle<Engine::Object>(punched), [punched] { return punched->LocalPosition(); },
      [punched](Engine::Vec3 at) { punched->SetLocalPosition(at); }, settings);
}

TweenHandle PunchRotation(TweenSystem& system, Engine::GameObject& object, const PunchSettings& settings) {
  Engine::GameObject* punched = &object;
  // The punched value is the turn in degrees, from none; the rotation it sits on is read with it at
  // the first step.
  auto start = std::make_shared<Engine::Quat>();
  return Punch(
      system, Engine::Handle<Engine::Object>(punched),
      [punched, start] {
        *start = punched->LocalRotation();
        return Engine::Vec3{};
      },
      [punched, start](Engine::Vec3 degrees) {
        punched->SetLocalRotation(degrees == Engine::Vec3{} ? *start
                                                            : *start * Engine::Quat::FromEulerDegrees(degrees));
      },
      settings);
}

}  // namespace Tween
