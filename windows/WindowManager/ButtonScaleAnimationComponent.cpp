/*
 * Shrinks a button's target while the pointer is down and restores it on release. Both handlers
 * aim at values derived from the scale saved in OnCreated, so that has to run first.
 */
#include "windows/WindowManager/ButtonScaleAnimationComponent.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::UI::Windows {

namespace {
constexpr float PressSeconds = 0.1f;
}

const Engine::FieldTable<ButtonScaleAnimationComponent>& ButtonScaleAnimationComponent::Fields() {
  static const Engine::FieldTable<ButtonScaleAnimationComponent> table{
      {"TargetTransform", &ButtonScaleAnimationComponent::TargetTransform},
      {"ScaleMultiply", &ButtonScaleAnimationComponent::ScaleMultiply}};
  return table;
}

Engine::GameObject& ButtonScaleAnimationComponent::Target() const {
  auto* target = TargetTransform.Get();
  return target ? *target : GetGameObject();
}

void ButtonScaleAnimationComponent::OnCreated() {
  if (!TargetTransform.Get()) TargetTransform = &GetGameObject();
  // Read once, after the target is settled; a scale given to the target later is lost at the next
  // release.
  _originalScale = Target().LocalScale();
}

void ButtonScaleAnimationComponent::OnPointerDown() {
  // Starting from the saved scale keeps quick repeated presses from shrinking the button further
  // each time.
  Tween::ToVec3(_tweens, Target(), &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                _originalScale * ScaleMultiply, PressSeconds)
      .SetEase(Tween::Ease::Linear);
}

void ButtonScaleAnimationComponent::OnPointerUp() {
  Engine::GameObject& target = Target();
  // A quick release can come before the press tween ends. Finishing it first keeps two tweens from
  // writing the same scale.
  _tweens.Complete(target, true);
  Tween::ToVec3(_tweens, target, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale, _originalScale,
                PressSeconds)
      .SetEase(Tween::Ease::Linear);
}

}  // namespace Game::UI::Windows
