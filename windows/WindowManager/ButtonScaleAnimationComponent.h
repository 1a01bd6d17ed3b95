#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/IPointerHandler.h"

namespace Engine {
class GameObject;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows {

// Squeezes a button a little while it is pressed and lets it spring back on release.
class ButtonScaleAnimationComponent final : public Engine::Component, public ::UI::IPointerHandler {
 public:
  explicit ButtonScaleAnimationComponent(Tween::TweenSystem& tweens) : _tweens(tweens) {}

  // The transform to scale; none scales the button's own.
  Engine::Handle<Engine::GameObject> TargetTransform;
  float ScaleMultiply = 0.95f;
  static const Engine::FieldTable<ButtonScaleAnimationComponent>& Fields();

  void OnCreated() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

  Engine::Vec3 OriginalScale() const { return _originalScale; }

 private:
  Engine::GameObject& Target() const;

  Tween::TweenSystem& _tweens;
  Engine::Vec3 _originalScale{1, 1, 1};
};

}  // namespace Game::UI::Windows
