/*
 * Runs a spell button as a machine of three states: Lock, Aviability and Applying. Construct files
 * the pictures and asks for the icons; after that SetProgress moves the button between Lock and
 * Aviability, ButtonClick puts it into Applying, and Update counts the effect time down to Lock.
 * They all go through ChangeState, which keeps the tap, the effects and the two scale sequences in
 * step with _state. Construct has to come first, since SetProgress and ButtonClick use _c
 * unchecked.
 */
#include "hud/UISpellBar/UISpellButton.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/TransformPositionProvider.h"
#include "kernel/SpellManager/Signals/SpellReadySignal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rules/SpellManager/SpellHandlers.h"
#include "rules/SpellManager/SpellManager.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace Game::UI {

namespace {
namespace SpellSignals = Managers::SpellManager::Signals;
constexpr Engine::Vec3 One{1, 1, 1};
}  // namespace

void UISpellButton::Construct(Managers::SpellManager::ESpellType type, const Parts& parts,
                              const Collaborators& collaborators) {
  _c = std::make_unique<Collaborators>(collaborators);
  _eSpellType = type;
  // The tooltip shows on the level's canvas, beside the bar.
  Tooltip::TooltipComponent::Construct(collaborators.SignalBus);
  _isGlobalCanvas = false;
  // Pictures are filed under the names of their scene objects, so those must match ImageNames for
  // SetFill, SetImageEnabled and the animations to find them.
  for (::UI::Image* image : parts.Images)
    if (image) _images.Add(image->GetGameObject().Name(), image);
  _button = Engine::Handle<Engine::Component>(parts.Button);
  _tutorial = Engine::Handle<Engine::Component>(parts.Tutorial);
  if (parts.Button) _clickListener = parts.Button->AddListener([this] { ButtonClick(); });
  // The icon may arrive after the button is gone, so the token is tested before `this` is touched.
  // The name is kept as a bare pointer and must be a literal or live as long as the request.
  auto setSprite = [this, alive = _alive.Token()](const char* name) {
    return [this, alive, name](std::shared_ptr<const Render::Sprite> sprite) {
      if (!alive.IsAlive() || !sprite) return;  // a missing picture leaves the authored one
      if (auto* image = GetImage(name)) image->SetSprite(std::move(sprite));
    };
  };
  _c->IconLocator.GetSpellIconAsync(type, "On", setSprite("IconOn"));
  _c->IconLocator.GetSpellIconAsync(type, "Off", setSprite("IconOff"));
  // _state starts as Aviability, so with the default range of 0 to 1 this call is a real change to
  // Lock and switches the tap off. Had it started as Lock, ChangeState would return early and
  // leave the scene's settings.
  SetProgress(0);
  // Without balance settings _timer stays 0, and a cast is locked again on the next Update.
  if (auto balance = _c->SpellManager.GetSpellBalanceSettings(type)) _timer = balance->Time;
}

::UI::Image* UISpellButton::GetImage(const std::string& name) const {
  return _images.Get(name);
}

::UI::Button* UISpellButton::GetButton() const { return static_cast<::UI::Button*>(_button.Get()); }
::UI::RectTransform* UISpellButton::GetRectTransform() const { return GetGameObject().Get<::UI::RectTransform>(); }
::UI::RectTransform* UISpellButton::GetTutorial() const { return static_cast<::UI::RectTransform*>(_tutorial.Get()); }
::UI::RectTransform* UISpellButton::GetFillTransform() const {
  auto* fill = GetImage("Fill");
  return fill ? fill->GetGameObject().Get<::UI::RectTransform>() : nullptr;
}

// The maximum comes first. The new range has no effect on the fill or the state until the next
// SetProgress.
void UISpellButton::SetMinMaxValue(float max, float min) {
  _maxValue = max;
  _minValue = min;
}

void UISpellButton::SetFill(const char* name, float amount) {
  if (auto* image = GetImage(name)) image->SetFillAmount(amount);
}

void UISpellButton::SetImageEnabled(const char* name, bool enabled) {
  if (auto* image = GetImage(name)) image->SetEnabled(enabled);
}

// Reaching the maximum lights the button only from Lock and only if the handler allows the spell;
// a refused one is asked about again on the next call. While Applying, neither change of state can
// happen and only the fill moves.
void UISpellButton::SetProgress(float p) {
  if (p >= _maxValue && _c->AviabilityHandler.CheckSpellAviability(_eSpellType) && _state == EState::Lock) {
    SetFill("Fill", 1);
    _c->SignalBus.Fire(SpellSignals::SpellReadySignal{_eSpellType});
    ChangeState(EState::Aviability);
    return;
  }
  if (p <= _minValue && _state == EState::Aviability) {
    SetFill("Fill", 0);
    ChangeState(EState::Lock);
    return;
  }
  // A lit button whose mana drops below its maximum locks, then goes on to draw the partial fill:
  // with a range of 0.2 to 0.5, a progress of 0.35 gives 0.15 / 0.3 = 0.5. An empty range shows
  // full or nothing.
  if (_minValue < p && p < _maxValue && _state == EState::Aviability) ChangeState(EState::Lock);
  const float span = _maxValue - _minValue;
  SetFill("Fill", span > 0 ? (p - _minValue) / span : (p >= _maxValue ? 1.0f : 0.0f));
}

void UISpellButton::StopSequences() {
  if (_frontSequence.IsPlaying()) _frontSequence.Kill();
  if (_backSequence.IsPlaying()) _backSequence.Kill();
}

// With `keep` the playable is remembered so that Lock can stop it. The ready effect is not kept
// and relies on its timeout of 0.5.
void UISpellButton::PlayEffect(const Engine::Prefab& effect, float timeout, bool keep) {
  if (!_c->FxPlayer || !effect) return;
  auto* fill = GetImage("Fill");
  if (!fill) return;
  FX::IFXPlayable& playable = _c->FxPlayer->Play(effect, FX::TransformPositionProvider(fill->GetGameObject()), timeout);
  if (Engine::GameObject* object = playable.GetSceneObject()) object->SetParent(&fill->GetGameObject());
  if (keep) _applyingEffect = &playable;
}

// Entering the current state again does nothing, so effects and sequences start once per change.
// Old sequences are stopped before new ones are made, because both would drive the scale of the
// same icons.
void UISpellButton::ChangeState(EState state) {
  if (state == _state) return;
  _state = state;
  auto* button = GetButton();
  switch (state) {
    case EState::Aviability:
      SetFill("IconOn", 1);
      PlayEffect(_c->AviabilityEffect, 0.5f, false);
      StopSequences();
      ReadyAnimation();
      if (button) button->SetInteractable(true);
      break;
    case EState::Applying:
      if (button) button->SetInteractable(false);
      _timeout = _timer;
      PlayEffect(_c->ApplyingEffect, 0, true);
      StopSequences();
      _backSequence = _c->Tweens.CreateSequence();
      _frontSequence = _c->Tweens.CreateSequence();
      for (const char* name : {"IconBackOn", "IconBackOff", "IconOn", "IconOff"}) {
        auto* image = GetImage(name);
        if (!image) continue;
        // The fifth letter picks the sequence: 'B' in "IconBackOn" means the back one, 'O' in
        // "IconOn" the front one. All tweens start at 0 and shrink the icons together over the
        // effect time.
        const Tween::Sequence& sequence = name[4] == 'B' ? _backSequence : _frontSequence;
        sequence.Insert(0, Tween::ToVec3(_c->Tweens, image->GetGameObject(), &Engine::GameObject::LocalScale,
                                         &Engine::GameObject::SetLocalScale, One, _timer));
      }
      break;
    case EState::Lock:
      if (_applyingEffect) {
        _applyingEffect->Stop();
        _applyingEffect = nullptr;
      }
      SetImageEnabled("IconOff", true);
      SetImageEnabled("IconBackOff", true);
      StopSequences();
      // The ready animation leaves the bright icons at 1.5 and the dull ones at 1.7, so a button
      // locked without a cast needs its scale put back here.
      for (const char* name : {"IconBackOn", "IconBackOff", "IconOn", "IconOff"})
        if (auto* image = GetImage(name)) image->GetGameObject().SetLocalScale(One);
      if (button) button->SetInteractable(false);
      break;
  }
}

// Bright and dull icons swell together to 1.7 in half a second; then the bright one is switched on
// and the dull one off, and the bright one settles at 1.5 by the end of the first second. The
// callbacks hold handles, since an image may be gone when they run.
void UISpellButton::ReadyAnimation() {
  auto swell = [this](const Tween::Sequence& sequence, const char* on, const char* off) {
    auto scale = [this](::UI::Image& image, float to) {
      return Tween::ToVec3(_c->Tweens, image.GetGameObject(), &Engine::GameObject::LocalScale,
                           &Engine::GameObject::SetLocalScale, Engine::Vec3{to, to, to}, 0.5f);
    };
    if (auto* bright = GetImage(on)) {
      Engine::Handle<Engine::Component> held(bright);
      sequence.Append(scale(*bright, 1.7f));
      sequence.AppendCallback([held] {
        if (auto* image = static_cast<::UI::Image*>(held.Get())) image->SetEnabled(true);
      });
      sequence.Append(scale(*bright, 1.5f));
    }
    if (auto* dull = GetImage(off)) {
      Engine::Handle<Engine::Component> held(dull);
      sequence.Insert(0, scale(*dull, 1.7f));
      sequence.InsertCallback(0.5f, [held] {
        if (auto* image = static_cast<::UI::Image*>(held.Get())) image->SetEnabled(false);
      });
    }
  };
  _backSequence = _c->Tweens.CreateSequence();
  swell(_backSequence, "IconBackOn", "IconBackOff");
  _frontSequence = _c->Tweens.CreateSequence();
  swell(_frontSequence, "IconOn", "IconOff");
}

void UISpellButton::Update() {
  TooltipComponent::Update();
  if (!_c || _state != EState::Applying) return;
  // Tested before the countdown, so the frame that uses up the time still draws its fill and Lock
  // follows one frame later. With 3 of 4 seconds left the icon is filled to 0.75.
  if (_timeout <= 0) {
    ChangeState(EState::Lock);
    return;
  }
  // Frame time, whatever the game state: the effect runs out during a pause too.
  _timeout -= _c->Time.DeltaTime();
  SetFill("IconOn", _timer > 0 ? _timeout / _timer : 0);
}

void UISpellButton::ClickSound() {
  _c->SignalBus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
}

void UISpellButton::ButtonClick() {
  // The state changes before the cast, so a lower progress reported while the spell is applied
  // finds Applying and does not lock the button and cut the effect short.
  ChangeState(EState::Applying);
  _c->SpellManager.ApplySpell(_eSpellType);
  if (Click) Click();
  ClickSound();
  namespace Social = Managers::SocialPlatform::Signals;
  _c->SignalBus.Fire(Social::AchievementProgressedSignal{"use_spell", 1});
  _c->SignalBus.Fire(Social::AchievementProgressedSignal{"use_spell_20", 1});
}

std::string UISpellButton::GetTooltipID() const { return Managers::SpellManager::ToString(_eSpellType); }
Engine::Vec3 UISpellButton::GetTooltipPosition() const { return GetGameObject().Position(); }
void UISpellButton::ShowTooltip() { FireShowTooltip(false); }

void UISpellButton::OnDestroyed() {
  // The icon sequences die with their images; the tween system may already be gone.
  _clickListener = {};
  // Icon requests still under way find the token expired and return without touching the button.
  _alive.Expire();
}

}  // namespace Game::UI
