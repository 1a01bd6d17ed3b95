#pragma once
#include <optional>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class ILog;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::Systems::LightSystem {

class LightSystem;

// A light circle placed in a scene: it registers with the light system when it starts (if active
// on start) and every time it is switched on, and its sprite grows and fades in.
class VisionComponent final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr float AppearScaleSeconds = 0.5f;
  static constexpr float AppearFadeSeconds = 1.5f;

  VisionComponent(Tween::TweenSystem& tweens, Engine::ILog& log) : _tweens(tweens), _log(log) {}

  // Authored.
  float Radius = 0;
  float ScaleFactor = 1;
  bool ActiveOnStart = false;
  static const Engine::FieldTable<VisionComponent>& Fields();

  // Takes the scope's light system when there is one.
  void Construct(DI::Resolver& resolver) override;
  void Construct(LightSystem* lightSystem);
  void OnStart() override;
  void OnEnabled() override;
  // Grows from nothing to its scale and fades in (only with a sprite renderer).
  void Animate();

 private:
  void Register();

  Tween::TweenSystem& _tweens;
  Engine::ILog& _log;
  LightSystem* _lightSystem = nullptr;
  // The scale it grows to: set when injected, so a light switched on mid-growth still ends full size.
  std::optional<Engine::Vec3> _appearScale;
  Tween::TweenHandle _scale;
  Tween::TweenHandle _fade;
};

}  // namespace Game::Systems::LightSystem
