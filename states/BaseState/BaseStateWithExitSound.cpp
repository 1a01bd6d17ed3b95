/*
 * Controls one skeletal track entry through its clock: Init caches it, Enter rewinds and runs it,
 * and Exit stops it, so Init has to come before Enter.
 */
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
  // Unlike the base's finish effect, this clip also plays after a hammer strike.
  PlayClip(AudioSettings.Finish);
  if (_trackEntry) _trackEntry.SetTimeScale(0);
}

void BaseStateWithExitSound::Jump() {
  // A call during a running hop is dropped, not queued.
  if (!_services.Tweens || _jumpTweenSequence.IsPlaying()) return;
  Hop();
}

}  // namespace Game::Entities::Interactable::States
