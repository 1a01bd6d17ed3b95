/*
 * Runs a light circle in a scene: injection sizes its sprite and stores the light system, and the
 * start and enable callbacks report its position and radius to that system. Enabling also replays
 * the appearance animation, even where no light system exists. Injection has to come first, since
 * it supplies both the light system and the full scale.
 */
#include "frame/Cameras/VisionComponent.h"

#include "frame/Cameras/LightSystem.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Systems::LightSystem {

const Engine::FieldTable<VisionComponent>& VisionComponent::Fields() {
  static const Engine::FieldTable<VisionComponent> table{
      {"Radius", &VisionComponent::Radius},
      {"ScaleFactor", &VisionComponent::ScaleFactor},
      {"ActiveOnStart", &VisionComponent::ActiveOnStart},
  };
  return table;
}

void VisionComponent::Construct(DI::Resolver& resolver) { Construct(resolver.TryResolve<LightSystem>()); }

void VisionComponent::Construct(LightSystem* lightSystem) {
  auto& object = GetGameObject();
  if (auto* sprite = object.Get<Render::SpriteRenderer>()) {
    sprite->SetEnabled(true);
    // A Radius of 3 with a ScaleFactor of 2 gives a scale of 6 on each axis. The factor affects
    // only the sprite; the light system receives the plain Radius.
    float scale = Radius * ScaleFactor;
    object.SetLocalScale({scale, scale, scale});
    _appearScale = object.LocalScale();
  }
  _lightSystem = lightSystem;
  // Switched off last, once the scale and the light system are in place for a later enable.
  if (!ActiveOnStart) object.SetActive(false);
}

void VisionComponent::OnStart() {
  if (_lightSystem && ActiveOnStart) Register();
}

void VisionComponent::OnEnabled() {
  _log.Info("Register light" + GetGameObject().Name());
  if (_lightSystem) Register();
  Animate();
}

void VisionComponent::Register() {
  auto& object = GetGameObject();
  _lightSystem->RegisterLight(object.Position().XY(), Radius, object.Scene());
}

void VisionComponent::Animate() {
  auto* sprite = GetGameObject().Get<Render::SpriteRenderer>();
  if (!sprite) return;
  auto& object = GetGameObject();
  // Read before the scale is set to zero below, otherwise the fallback would be zero too. The
  // fallback serves an object that had no sprite renderer at injection.
  Engine::Vec3 scale = _appearScale.value_or(object.LocalScale());
  // The earlier tweens are stopped first, as they would write the same scale and colour as the new
  // ones.
  _scale.Kill();
  _fade.Kill();
  object.SetLocalScale({0, 0, 0});
  _scale = Tween::ToVec3(_tweens, object, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale, scale,
                         AppearScaleSeconds);
  // Only alpha differs between the two ends, so the sprite goes from clear to opaque white. It
  // reaches full size after 0.5 s and full opacity after 1.5 s.
  Engine::Color from = Engine::Color::White();
  from.a = 0;
  sprite->SetColor(from);
  _fade = Tween::ToColor(_tweens, *sprite, &Render::SpriteRenderer::GetColor, &Render::SpriteRenderer::SetColor,
                         Engine::Color::White(), AppearFadeSeconds);
}

}  // namespace Game::Systems::LightSystem
