/*
 * Runs one comics panel: Construct fits the animation's speed to the sound and hides the panel,
 * Play shows and starts it, Stop ends it, and IsPlaying tells the caller when to move on.
 * Construct has to come before Play, as it leaves the panel hidden.
 */
#include "map/Comics/Comics.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Game::UI::ComicsSwitcher {

const Engine::FieldTable<Comics>& Comics::Fields() {
  static const Engine::FieldTable<Comics> table{{"_animator", &Comics::_animator},
                                                {"_audio", &Comics::_audio},
                                                {"_text", &Comics::_text},
                                                {"_isNeedFadeIn", &Comics::_isNeedFadeIn},
                                                {"_isNeedFadeOut", &Comics::_isNeedFadeOut}};
  return table;
}

void Comics::Construct(DI::Resolver&) { Construct(); }

void Comics::Construct() {
  // Without this guard, an injection that arrives after the screen has started the panel would
  // hide it in the middle of playing.
  if (_constructed) return;
  _constructed = true;
  Animation::Animator* animator = _animator.Get();
  Audio::AudioSource* audio = _audio.Get();
  if (!animator || !audio)
    GetWorld().Log().ErrorF("Comics panel {0} has no {1}: it ends at once", GetGameObject().Name(),
                            animator ? "sound source" : "animator");
  if (animator && audio && audio->Clip()) {
    // A clip or an animation of no length keeps the authored speed: there is nothing to stretch.
    const float clipLength = audio->Clip()->Length();
    const float animationLength = animator->CurrentStateLength();
    // An animation of 6 seconds with a clip of 4 runs at speed 1.5 and so also takes 4 seconds.
    if (clipLength > 0 && animationLength > 0) animator->SetSpeed(animationLength / clipLength);
  }
  if (animator) animator->GetGameObject().SetActive(false);
  GetGameObject().SetActive(false);
}

void Comics::Play() {
  // Shown first: a source on a hidden object would stop again at once.
  GetGameObject().SetActive(true);
  if (Animation::Animator* animator = _animator.Get()) animator->GetGameObject().SetActive(true);
  if (Audio::AudioSource* audio = _audio.Get()) audio->Play();
}

void Comics::Stop() {
  if (Audio::AudioSource* audio = _audio.Get()) audio->Stop();
  GetGameObject().SetActive(false);
  if (Animation::Animator* animator = _animator.Get()) animator->GetGameObject().SetActive(false);
}

bool Comics::IsPlaying() const {
  const Animation::Animator* animator = _animator.Get();
  const Audio::AudioSource* audio = _audio.Get();
  // A panel lacking either part never counts as playing, so a caller waiting on it goes on at
  // once.
  if (!animator || !audio) return false;
  // Whichever ends first ends the panel. An animation stretched to 4 seconds passes 0.95 at about
  // 3.8, slightly before its sound runs out.
  return audio->IsPlaying() && animator->CurrentNormalizedTime() < EndNormalizedTime;
}

}  // namespace Game::UI::ComicsSwitcher
