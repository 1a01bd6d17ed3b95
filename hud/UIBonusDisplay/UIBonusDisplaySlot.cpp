/*
 * Drives one bonus slot: its icons, count, timer and effect, and what a click does. Bonus,
 * resource, path and game state signals lead to UpdateState, which hides the images, picks a state
 * from level, stock and running time, and lets that state's method show its parts. A click acts on
 * the stored _state, so it must match what was last drawn. UpdateState, OnSelectClick and Update
 * call Live first, because the bonus object may have changed since the last look.
 */
#include "hud/UIBonusDisplay/UIBonusDisplaySlot.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/BonusManager/IBonus.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "kernel/FXBonusSlot/IFXBonusSlotManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rules/BonusManager/BonusAviabilityHandler.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI {

namespace {
using Managers::BonusManager::BonusType;
using Managers::GameManager::GameState;
using Managers::AudioManager::EUIAudioClip;
namespace BonusSignals = Managers::BonusManager::Signals;

// Subscribes when the scope declares the signal: a level without paths or stock has none to hear.
template <typename S, typename F>
void Listen(DI::SignalBus& bus, std::vector<DI::Subscription>& into, F handler) {
  if (bus.IsDeclared<S>()) into.push_back(bus.Subscribe<S>(std::move(handler)));
}
}  // namespace

void UIBonusDisplaySlot::Construct(const Collaborators& collaborators, const std::vector<::UI::Image*>& images,
                                   ::UI::Text* count, const std::vector<::UI::Button*>& buttons) {
  // Keeps its own copy, as the caller's struct is a local that is gone once the factory returns.
  _c = std::make_unique<Collaborators>(collaborators);
  _bonus = &_c->Bonus;
  // Stored apart from the bonus, so the type can still be compared when Live has set _bonus to
  // null.
  _type = _bonus->Settings().Type;
  // Filed under the game object's name: the strings given to Show and GetImage must match the
  // template's node names.
  for (::UI::Image* image : images)
    if (image) _images.Add(image->GetGameObject().Name(), image);
  _countBoosters = Engine::Handle<Engine::Component>(count);
  // The buttons share one handler; _state decides what a click means, not the button that was hit.
  for (::UI::Button* button : buttons)
    if (button) _clicks.push_back(button->AddListener([this] { OnSelectClick(); }));
  DI::SignalBus& bus = _c->SignalBus;
  Listen<BonusSignals::CancelBonusSignal>(bus, _subscriptions,
                                          [this](const BonusSignals::CancelBonusSignal& s) { OnStopBonus(s.BonusType); });
  Listen<BonusSignals::StopBonusSignal>(bus, _subscriptions,
                                        [this](const BonusSignals::StopBonusSignal& s) { OnStopBonus(s.BonusType); });
  Listen<BonusSignals::UpdateBonusSignal>(bus, _subscriptions, [this] { UpdateState(); });
  Listen<BonusSignals::BonusCountChangedSignal>(bus, _subscriptions, [this] { UpdateState(); });
  Listen<Managers::ResourceManager::Signals::ResourceChangedSignal>(bus, _subscriptions, [this] { UpdateState(); });
  Listen<Managers::PathService::Signals::PathChangedSignal>(bus, _subscriptions, [this] { UpdateState(); });
  Listen<Managers::GameManager::Signals::GameStateChangedSignal>(bus, _subscriptions, [this] { UpdateState(); });
}

// Replaces _bonus with the result of Find, which may be null. On false the caller must stop before
// touching _bonus; without a Find function the bonus from Construct stays in use.
bool UIBonusDisplaySlot::Live() {
  if (_c && _c->Find) _bonus = _c->Find();
  return _c && _bonus;
}

void UIBonusDisplaySlot::Initialize() {
  // Runs first because it refreshes _bonus through Live, and the check below depends on that.
  UpdateState();
  if (!_bonus) return;
  for (const char* suffix : {"On", "Off", "Active"}) {
    const std::string name = std::string("Icon") + suffix;
    // The answer may come after the slot is destroyed, so the token is tested before this is used.
    // The name is captured by value, as the loop's string is gone by then.
    _c->IconLocator.GetBonusIconAsync(*_bonus, suffix, [this, name, alive = _alive.Token()](std::shared_ptr<const Render::Sprite> sprite) {
      if (!alive.IsAlive() || !sprite) return;
      if (auto* image = GetImage(name)) image->SetSprite(std::move(sprite));
    });
  }
}

BonusType UIBonusDisplaySlot::GetBonusType() const { return _type; }

::UI::Image* UIBonusDisplaySlot::GetImage(const std::string& name) const {
  return _images.Get(name);
}

::UI::Text* UIBonusDisplaySlot::CountText() const { return static_cast<::UI::Text*>(_countBoosters.Get()); }

void UIBonusDisplaySlot::DisableAll() {
  _images.HideAll();
}

// Only switches parts on, so a state's method relies on DisableAll having run before it.
void UIBonusDisplaySlot::Show(const char* name) {
  if (auto* image = GetImage(name)) image->GetGameObject().SetActive(true);
}

void UIBonusDisplaySlot::SetCount(bool set) {
  if (!set) return;
  if (auto* text = CountText()) text->SetText(std::to_string(_bonus->Settings().CountBonus));
}

void UIBonusDisplaySlot::SetTimer(float amount) {
  if (auto* timer = GetImage("Timer")) timer->SetFillAmount(amount);
}

void UIBonusDisplaySlot::UpdateState() {
  // Comes before the Live check, so a slot whose bonus is gone shows none of its images.
  DisableAll();
  if (!Live()) return;
  auto* storage = _c->SaveManager.GetActiveStorage();
  const int level = storage ? storage->GetCurrentLevel() : 0;
  // The order of the tests decides. With unlock level 5, level 4 gives Lock whatever the stock; on
  // level 5 a count of 0 gives Empty, a count of 2 with no time left gives None or Unaviability,
  // and the same count with 3.5 left gives Applying. Without a storage the level counts as 0.
  if (level < _bonus->BalanceSettings().UnlockLevel)
    LockState();
  else if (_bonus->Settings().CountBonus < 1)
    EmptyState();
  else if (_bonus->GetLastTime() <= 0) {
    // A missing handler counts as not available.
    if (_c->AviabilityHandler && _c->AviabilityHandler->IsAviabilityBonus(GetBonusType()))
      NoneState();
    else
      UnaviabilityState();
  } else {
    ApplyState();
  }
}

void UIBonusDisplaySlot::LockState() {
  _state = EState::Lock;
  Show("IconOff");
  Show("Lock");
  HideEffect();
}

void UIBonusDisplaySlot::NoneState() {
  _state = EState::None;
  Show("IconOn");
  if (GetBonusType() != BonusType::CancelTask) Show("CountContent");
  SetCount(true);
  SetTimer(0);
  HideEffect();
}

void UIBonusDisplaySlot::ApplyState() {
  _state = EState::Applying;
  const BonusType type = GetBonusType();
  Show("IconActive");
  Show("Timer");
  if (type != BonusType::CancelTask) Show("CountContent");
  // The two types left out here are the ones that a click can cancel in OnSelectClick.
  if (type != BonusType::MultifunctionalHammer && type != BonusType::CancelTask) Show("TimerContent");
  SetTimer(_bonus->GetNormalLastTime());
  if (type != BonusType::CancelTask) ShowEffect();
}

void UIBonusDisplaySlot::EmptyState() {
  _state = EState::Empty;
  Show("IconOff");
  Show("EmptyContent");
  SetTimer(0);
  HideEffect();
}

void UIBonusDisplaySlot::UnaviabilityState() {
  _state = EState::Unaviability;
  // Same icon as the empty state, but the count stays visible to show that there is stock.
  Show("IconOff");
  if (GetBonusType() != BonusType::CancelTask) Show("CountContent");
  SetCount(true);
  SetTimer(0);
  HideEffect();
}

void UIBonusDisplaySlot::ShowEffect() {
  if (_c && _c->BonusSlotManager) _c->BonusSlotManager->Show(GetGameObject());
}

void UIBonusDisplaySlot::HideEffect() {
  if (_c && _c->BonusSlotManager) _c->BonusSlotManager->Hide(GetGameObject());
}

void UIBonusDisplaySlot::Sound(EUIAudioClip clip) {
  _c->SignalBus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{clip});
}

void UIBonusDisplaySlot::OnSelectClick() {
  if (!Live()) return;
  const GameState state = _c->GameManager.GetCurrentState();
  // After the end of the game a click does nothing at all; before it, even a click on a locked
  // slot fires WorkerDropedSignal.
  if (state == GameState::GameOver || state == GameState::Victory) return;
  _c->SignalBus.Fire(Managers::InputManager::Signals::WorkerDropedSignal{});
  const BonusType type = GetBonusType();
  switch (_state) {
    case EState::None:
      // Draws the active look directly, since UpdateState would still see no running time and
      // choose another state. It is done before StartBonusSignal, so that an update caused by that
      // signal has the last word and is not drawn over.
      DisableAll();
      ApplyState();
      _c->SignalBus.Fire(BonusSignals::StartBonusSignal{type});
      Sound(EUIAudioClip::BonusClick);
      break;
    case EState::Applying:
      // Other types ignore clicks while they run.
      if (type != BonusType::MultifunctionalHammer && type != BonusType::CancelTask) break;
      {
        BonusSignals::CancelBonusSignal cancel;
        cancel.BonusType = type;
        _c->SignalBus.Fire(cancel);
      }
      Sound(EUIAudioClip::BonusCancel);
      break;
    case EState::Unaviability: Sound(EUIAudioClip::BonusCancel); break;
    case EState::Empty:
      Sound(EUIAudioClip::ButtonClick);
      // Redraws, in case the stock has changed since the slot was last drawn.
      UpdateState();
      break;
    case EState::Lock:
    case EState::Blocked: break;
  }
}

void UIBonusDisplaySlot::OnStopBonus(BonusType type) {
  // Stop and cancel signals carry the type of one bonus but reach the other slots as well.
  if (type != GetBonusType()) return;
  UpdateState();
  // Needed even after UpdateState, which shows the effect again if time remains and returns early
  // if the bonus is gone.
  HideEffect();
}

void UIBonusDisplaySlot::Update() {
  // Moves only the timer's fill. Reaching zero does not end the Applying state here; that takes a
  // signal that leads to UpdateState.
  if (_state == EState::Applying && Live()) SetTimer(_bonus->GetNormalLastTime());
}

void UIBonusDisplaySlot::OnDestroyed() {
  // Listeners and subscriptions capture this, so both are released; expiring the token makes icon
  // requests still under way return without touching the slot.
  _clicks.clear();
  _subscriptions.clear();
  _alive.Expire();
}

}  // namespace Game::UI
