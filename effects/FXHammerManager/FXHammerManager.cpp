/*
 * Keeps one pooled hammer per provider in a list and drives it with tween sequences. Show adds an
 * entry with its hop, Apply replaces that entry's sequence with the swing, and the entry leaves
 * the list when the swing completes, or earlier through Hide or Dispose. Entries are looked up by
 * the provider's address, so Apply does nothing for a provider that was not shown first.
 */
#include "effects/FXHammerManager/FXHammerManager.h"

#include <algorithm>
#include <utility>

#include "effects/Common/EffectTweens.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Jump.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenSystem.h"

namespace Game::FX {

using Managers::BonusManager::IHammerBonusProvider;

namespace {
// Where the wind-up lifts the hammer from its place.
constexpr Engine::Vec3 WindUpOffset{-0.5f, 1, 0};
}  // namespace

std::vector<FXHammerManager::Shown>::iterator FXHammerManager::Entry(const IHammerBonusProvider& provider) {
  return std::find_if(_hammers.begin(), _hammers.end(), [&](const Shown& s) { return s.Provider == &provider; });
}

FXHammer* FXHammerManager::Find(const IHammerBonusProvider& provider) const {
  for (const Shown& s : _hammers)
    if (s.Provider == &provider) return static_cast<FXHammer*>(s.Hammer.Get());
  return nullptr;
}

void FXHammerManager::Show(IHammerBonusProvider& provider) {
  // A second Show for the same provider leaves its hammer, and whatever hop or swing is running,
  // untouched.
  if (Entry(provider) != _hammers.end()) return;
  FXHammer& hammer = _hammerPool.Spawn();
  Engine::GameObject& object = hammer.GetGameObject();
  const Engine::Vec3 at = provider.GetHammerBonusIconPosition();
  object.SetPosition(at);
  Tween::Sequence sequence = _tweens.CreateSequence();
  sequence.Append(Tween::JumpPosition(_tweens, object, at, JumpHeight, JumpCount, JumpSeconds));
  // Inserted at time 0, the fade runs alongside the hop instead of after it.
  if (Render::SpriteRenderer* sprite = hammer.GetSpriteRenderer()) sequence.Insert(0, FadeAlpha(_tweens, *sprite, 1, FadeInSeconds));
  _hammers.push_back({&provider, Engine::Handle<Engine::Component>(&hammer), sequence, {}});
}

void FXHammerManager::Apply(IHammerBonusProvider& provider, std::function<void()> onEnd) {
  auto it = Entry(provider);
  if (it == _hammers.end()) return;
  auto* hammer = static_cast<FXHammer*>(it->Hammer.Get());
  if (!hammer || it->OnEnd) return;  // gone from outside, or swinging already
  // A hop still running lands first: the swing starts from the hammer's place.
  it->Sequence.Complete(false);
  Engine::GameObject& object = hammer->GetGameObject();
  // Read only once the hop has been completed. Taken in mid-hop, the raised position would become
  // the place the strike ends on.
  const Engine::Vec3 at = object.Position();
  Tween::Sequence swing = _tweens.CreateSequence();
  swing.Append(RotateZBy(_tweens, object, WindUpDegrees, WindUpSeconds));
  swing.Insert(0, Tween::PathPosition(_tweens, object, {at + WindUpOffset}, WindUpSeconds));
  swing.Append(RotateZBy(_tweens, object, StrikeDegrees, StrikeSeconds));
  // Starts at 0.4 s together with the strike's turn, so the whole swing takes 0.6 s. The turns add
  // up to 45 - 90 = -45 degrees, which Return clears before the hammer is pooled.
  swing.Insert(WindUpSeconds, Tween::ToVec3(_tweens, object, &Engine::GameObject::Position,
                                            &Engine::GameObject::SetPosition, at, StrikeSeconds));
  // The callback keeps the provider's address and searches again, because other hammers added or
  // removed during the swing can invalidate iterators into the vector.
  const IHammerBonusProvider* key = &provider;
  swing.OnComplete([this, key] {
    auto done = std::find_if(_hammers.begin(), _hammers.end(), [&](const Shown& s) { return s.Provider == key; });
    if (done == _hammers.end()) return;
    // Taken out before the entry is erased and called last, so the callback may show a hammer for
    // the same provider again without meeting the old entry.
    std::function<void()> then = std::move(done->OnEnd);
    Return(*done);
    _hammers.erase(done);
    if (then) then();
  });
  it->Sequence = swing;
  // A non-empty OnEnd marks a running swing and blocks a second Apply, so a caller without a
  // callback gets an empty lambda.
  it->OnEnd = onEnd ? std::move(onEnd) : [] {};
}

void FXHammerManager::Hide(IHammerBonusProvider& provider) {
  auto it = Entry(provider);
  if (it == _hammers.end()) return;
  std::function<void()> then = std::move(it->OnEnd);
  // The sequence ends before the hammer goes back, so that it no longer drives an object the pool
  // may hand out again.
  it->Sequence.Kill();
  Return(*it);
  _hammers.erase(it);
  if (then) then();
}

void FXHammerManager::Return(Shown& shown) {
  auto* hammer = static_cast<FXHammer*>(shown.Hammer.Get());
  if (!hammer) return;
  hammer->GetGameObject().SetLocalRotation(Engine::Quat::Identity());
  if (_hammerPool.IsActive(*hammer)) _hammerPool.Despawn(*hammer);
}

void FXHammerManager::Dispose() {
  // The list is emptied before the first hammer is returned. Pending OnEnd callbacks are dropped
  // with the local copy.
  auto hammers = std::move(_hammers);
  _hammers.clear();
  for (Shown& s : hammers) {
    s.Sequence.Kill();
    Return(s);
  }
}

}  // namespace Game::FX
