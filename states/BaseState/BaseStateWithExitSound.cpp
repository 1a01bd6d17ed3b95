#include "states/BaseState/BaseStateWithExitSound.h"

#include "platform/core/GameObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletalView.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"

namespace Game::Entities::Interactable::States {

void BaseStateWithExitSound::Init() {
  BaseState::Init();
  if (!_animator) return;
  _trackEntry = _animator->GetAnimationState().Current();
  if (_trackEntry) _trackEntry.SetAnimationEnd(_trackEntry.AnimationEnd() - 0.001f);
}

void BaseStateWithExitSound::Enter() {
  BaseState::Enter();
  if (!_trackEntry) return;
  _trackEntry.SetTimeScale(1);
  _trackEntry.SetTrackTime(0);
}

void BaseStateWithExitSound::Exit() {
  BaseState::Exit();
  PlayClip(AudioSettings.Finish);
  if (_trackEntry) _trackEntry.SetTimeScale(0);
}

void BaseStateWithExitSound::Jump() {
  if (!_services.Tweens || _jumpTweenSequence.IsPlaying()) return;
  Engine::GameObject& object = Component::GetGameObject();
  const float y = object.Position().y;
  auto setY = [&object](float value) {
    Engine::Vec3 p = object.Position();
    p.y = value;
    object.SetPosition(p);
  };
  auto getY = [&object] { return object.Position().y; };
  const Engine::Handle<Engine::Object> target(&object);
  _jumpTweenSequence = _services.Tweens->CreateSequence();
  _jumpTweenSequence.SetTarget(target);
  _jumpTweenSequence.AppendCallback([this] {
    if (_isInteractaion) PlayClip(AudioSettings.Interaction);
  });
  _jumpTweenSequence.Append(Tween::ToFloat(*_services.Tweens, target, getY, setY, y + 0.3f, 0.125f));
  _jumpTweenSequence.Append(Tween::ToFloat(*_services.Tweens, target, getY, setY, y, 0.125f));
}

}  // namespace Game::Entities::Interactable::States
