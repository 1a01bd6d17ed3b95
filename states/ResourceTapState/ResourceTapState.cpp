/*
 * Drives a collectable that swings in a repeating sequence, shows an icon and hands out its stacks
 * when the interaction finishes. The stacks arrive through SetResourceStack and stay in _stack,
 * which both ShowIcon and OnInteractionFinished read. The attached variant takes its stacks from
 * its own provided resources on entry and adds a short hop beside the swing.
 */
#include "states/ResourceTapState/ResourceTapState.h"

#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Interactable::States {

ResourceTapState::ResourceTapState() = default;

// The wiggle is tied to the state's object: it ends with it.
ResourceTapState::~ResourceTapState() = default;

void ResourceTapState::Construct(DI::Resolver& resolver) {
  TapableState::Construct(resolver);
  _uiIconLocator = resolver.TryResolve<UI::IUIIconLocator>();
}

void ResourceTapState::StartWiggle() {
  Tween::TweenSystem* tweens = _services.Tweens;
  if (!tweens) return;
  // A second entry would otherwise leave two endless sequences turning the same object.
  _sequence.Kill();
  Engine::GameObject& object = *BaseState::GetGameObject();
  auto swing = [this, tweens, &object](float degrees, float seconds) {
    return Tween::ToFloat(
        *tweens, Engine::Handle<Engine::Object>(&object), [this] { return _wiggleAngle; },
        [this, &object](float angle) {
          _wiggleAngle = angle;
          object.SetLocalRotation(Engine::Quat::FromZDegrees(angle));
        },
        degrees, seconds);
  };
  _sequence = tweens->CreateSequence();
  _sequence.AppendInterval(WiggleRestSeconds);
  _sequence.Append(swing(WiggleDegrees, 0.05f));
  // The signs alternate from -7 at i = 0 to +7 at i = 5, so with the opening +7 the object is
  // tilted to +7 when the closing swing brings it to 0. An odd count here would end on the other
  // side.
  for (int i = 0; i < 6; ++i) _sequence.Append(swing(i % 2 == 0 ? -WiggleDegrees : WiggleDegrees, 0.1f));
  _sequence.Append(swing(0, 0.05f));
  _sequence.SetLoops(-1);
  _sequence.SetTarget(Engine::Handle<Engine::Object>(&object));
}

bool ResourceTapState::IsWiggling() const { return _sequence.IsActive(); }

// The tap state's entry attaches nothing: a collectable never blocks a waypoint.
void ResourceTapState::Enter() { StartWiggle(); }

void ResourceTapState::Exit() {
  TapableState::Exit();
  _sequence.Kill();
}

void ResourceTapState::SetResourceStack(const std::vector<ResourceStack>& stack) {
  _stack = stack;
  ShowIcon();
}

// The override name wins over the stacks and is read at this moment, so it has to be set before
// SetResourceStack. A lookup that cannot start leaves the current picture.
void ResourceTapState::ShowIcon() {
  auto* renderer = BaseState::GetGameObject()->Get<Render::SpriteRenderer>();
  if (!_overrideIcon.empty()) {
    if (!renderer || !_uiIconLocator) return;
    // The sprite may come after the renderer is gone, so the callback holds a handle to it and not
    // the state itself.
    Engine::Handle<Render::SpriteRenderer> target(renderer);
    _uiIconLocator->GetIconToStringAsync(_overrideIcon, [target](std::shared_ptr<const Render::Sprite> sprite) {
      if (sprite && target.IsAlive()) target->SetSprite(std::move(sprite));
    });
    return;
  }
  if (!_uiIconLocator || !_stack || _stack->empty() || !renderer) return;
  Engine::Handle<Render::SpriteRenderer> target(renderer);
  // With several stacks the first one alone decides the picture.
  _uiIconLocator->GetResourceTapIconAsync(_stack->front().ResourceType,
                                          [target](std::shared_ptr<const Render::Sprite> sprite) {
                                            if (sprite && target.IsAlive()) target->SetSprite(std::move(sprite));
                                          });
}

void ResourceTapState::OnInteractionFinished(int multiplier) {
  // Without stacks the base finish is skipped as well, not just the drop.
  if (!_stack) return;
  std::vector<ResourceStack> given;
  given.reserve(_stack->size());
  for (const ResourceStack& stack : *_stack) given.push_back(stack * multiplier);
  TapableState::OnInteractionFinished(multiplier);
  BaseState::DropResources(given);
}

void ResourceAttachTapState::Enter() {
  StartWiggle();
  // This reaches the override that only stores the stacks, so no icon is looked up.
  SetResourceStack(GetProvidedResources());
  Tween::TweenSystem* tweens = _services.Tweens;
  if (!tweens) return;
  Engine::GameObject& object = *BaseState::GetGameObject();
  // The hop starts from wherever the object was placed: from local (1, 0, 0) it rises to (1, 0.3,
  // 0) in 0.05 s, then moves to the parent's origin in 0.2 s.
  const Engine::Vec3 up = object.LocalPosition() + Engine::Vec3{0, 0.3f, 0};
  _hop.Kill();
  _hop = tweens->CreateSequence();
  _hop.Append(Tween::PathLocalPosition(*tweens, object, {up}, 0.05f, Tween::PathType::Linear));
  _hop.Append(Tween::PathLocalPosition(*tweens, object, {up, Engine::Vec3{0, 0, 0}}, 0.2f, Tween::PathType::Linear));
}

}  // namespace Game::Entities::Interactable::States
