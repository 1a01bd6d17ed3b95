/*
 * Implements the pieces that the time display moves and fills. The bar, arrow and text just take
 * values pushed into them, whereas the star icons also listen to time signals and flip themselves.
 * An icon has two pictures and one pulse sequence; every flip through Enable or Disable goes
 * through Pulse, and the subclasses differ only in the signals they subscribe to.
 */
#include "hud/UITimeDisplay/UITimeParts.h"

#include "frame/GameManager/GamePauseManager.h"
#include "hud/Canvases/HudContext.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rules/TimeManager/Signals/BronzeTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/GoldTimeoutSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeRestoreSignal.h"
#include "rules/TimeManager/Signals/ThirtySecondTimeoutSignal.h"
#include "rules/TimeManager/Signals/TimeoutSignal.h"

namespace Game::UI {

namespace TimeSignals = Managers::TimeManager::Signals;

void UITimeProgressBar::Construct(DI::Resolver&) { _image = GetGameObject().Get<::UI::Image>(); }

void UITimeProgressBar::SetProgress(float progress) {
  if (_image) _image->SetFillAmount(progress);
}

::UI::RectTransform* UITimeProgressBar::GetRectTransform() const { return GetGameObject().Get<::UI::RectTransform>(); }

void UIArrow::SetPosition(float position) {
  if (auto* rect = GetGameObject().Get<::UI::RectTransform>()) {
    Engine::Vec2 at = rect->AnchoredPosition();
    // The display calls this every frame, so an unchanged x is not written to the rect again.
    if (at.x != position) rect->SetAnchoredPosition({position, at.y});
  }
}

void UITimer::Construct(DI::Resolver& resolver) {
  Construct(GetGameObject().Get<::UI::Text>(), resolver.Resolve<Managers::GameManager::GamePauseManager>());
}

void UITimer::Construct(::UI::Text* text, Managers::GameManager::GamePauseManager& pause) {
  _text = text;
  _pause = &pause;
  // No build of ours is the engine's editor: the text is never seen.
  GetGameObject().SetActive(false);
}

// Seconds below ten get a leading zero and minutes are not carried into hours: 65 gives "1:05" and
// 3725 gives "62:05".
std::string UITimer::Format(int time) {
  int minutes = time / 60, seconds = time % 60;
  return std::to_string(minutes) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}

// Writes even while the game is paused and leaves _lastTime alone, so the next SetTime outside a
// pause may write the same value once more.
void UITimer::InitTime(int time) {
  _shown = Format(time);
  if (_text) _text->SetText(_shown);
}

void UITimer::SetTime(int time) {
  // A value refused during a pause is not remembered, so the first call after the pause shows the
  // time as it then is.
  if ((_pause && _pause->IsPaused()) || time == _lastTime) return;
  _lastTime = time;
  InitTime(time);
}

void UITimer::Disable() {
  if (_text) _text->SetEnabled(false);
}

const std::string& UITimer::Shown() const { return _shown; }

void UITimeStarIcon::Construct(DI::Resolver& resolver) {
  _tweens = &resolver.Resolve<HudContext>().Tweens;
  _starEnable = Engine::Handle<Engine::GameObject>(GetGameObject().Find("Enable"));
  _starDisable = Engine::Handle<Engine::GameObject>(GetGameObject().Find("Disable"));
  Show(true, false);
  // Subscribing comes last, when the pictures and tweens that the handlers use are in place.
  Subscribe(resolver.Resolve<DI::SignalBus>());
}

void UITimeStarIcon::Show(bool bright, bool dull) {
  if (auto* b = _starEnable.Get()) b->SetActive(bright);
  if (auto* d = _starDisable.Get()) d->SetActive(dull);
}

// Swells the bright picture from its current scale to 1.2 and back to 1 in 0.2 s, and only then
// shows the final picture. A star being lost therefore stays bright until the pulse ends. Without
// a bright picture or a tween system the change is immediate.
void UITimeStarIcon::Pulse(bool brightAfter) {
  Engine::GameObject* bright = _starEnable.Get();
  if (!bright || !_tweens) {
    Show(brightAfter, !brightAfter);
    return;
  }
  // A pulse still running would otherwise finish later and put back the picture of the earlier
  // flip.
  _sequence.Kill();
  _sequence = _tweens->CreateSequence();
  _sequence.Append(Tween::ToVec3(*_tweens, *bright, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                                 {1.2f, 1.2f, 1.2f}, 0.1f));
  _sequence.Append(Tween::ToVec3(*_tweens, *bright, &Engine::GameObject::LocalScale, &Engine::GameObject::SetLocalScale,
                                 {1, 1, 1}, 0.1f));
  // The callback holds a handle rather than this, so that an icon gone before the pulse ends is
  // skipped.
  Engine::Handle<Engine::Component> self(this);
  _sequence.OnComplete([self, brightAfter] {
    if (auto* icon = static_cast<UITimeStarIcon*>(self.Get())) icon->Show(brightAfter, !brightAfter);
  });
}

void UITimeStarIcon::Enable() {
  // The pulse scales the bright picture, which is hidden while the star is dull, so it has to be
  // shown first.
  Show(true, false);
  Pulse(true);
}

void UITimeStarIcon::Disable() { Pulse(false); }

void UITimeStarIcon::Hide() {
  // Killed first, because a pulse that completed after the hiding would show a picture again.
  _sequence.Kill();
  Show(false, false);
}

void UITimeStarIcon::ActiveDisactive(bool flag) { Show(flag, !flag); }

void UITimeGoldStarIcon::Subscribe(DI::SignalBus& bus) {
  _subscriptions.push_back(bus.Subscribe<TimeSignals::GoldTimeoutSignal>([this] { Disable(); }));
  _subscriptions.push_back(bus.Subscribe<TimeSignals::GoldTimeRestoreSignal>([this] { Enable(); }));
}

// The silver marker follows the thirty-second signals, the same pair that starts and stops the
// clock's shaking.
void UITimeSilverStarIcon::Subscribe(DI::SignalBus& bus) {
  _subscriptions.push_back(bus.Subscribe<TimeSignals::ThirtySecondTimeoutSignal>([this] { Disable(); }));
  _subscriptions.push_back(bus.Subscribe<TimeSignals::ThirtySecondTimeRestoreSignal>([this] { Enable(); }));
}

void UITimeBronzeStarIcon::Subscribe(DI::SignalBus& bus) {
  _subscriptions.push_back(bus.Subscribe<TimeSignals::TimeoutSignal>([this] { Disable(); }));
  _subscriptions.push_back(bus.Subscribe<TimeSignals::BronzeTimeRestoreSignal>([this] { Enable(); }));
}

}  // namespace Game::UI
