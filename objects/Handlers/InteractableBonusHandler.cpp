/*
 * Carries the level's bonus signals to one object and runs a hammer strike from arming to finished
 * job. A start signal arms the object by handing Strike to its tap input as a callback; a tap then
 * runs Strike, which announces the stop, and the end of the swing leads to OnSwingEnded, which
 * applies the bonus and fires an update. Two flags steer this: one says the object is armed, the
 * other that its swing is under way, and StopEffects clears both. A third flag decides whether
 * update signals are heeded. The recovery bonus takes a separate, stateless path through the same
 * start and stop handlers.
 */
#include "objects/Handlers/InteractableBonusHandler.h"

#include <stdexcept>

#include "kernel/BonusManager/IBonus.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StartBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "kernel/FXHammer/IFXHammerManager.h"
#include "kernel/Interactable/IBonusEffectProvider.h"
#include "kernel/Interactable/IRecoveryBonusProvider.h"
#include "objects/InputHandler/IIgnoreBonusProvider.h"
#include "objects/InputHandler/IInputHandler.h"
#include "objects/Interactable/StateController.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/TweenSystem.h"
#include "rules/BonusManager/BonusManager.h"
#include "rules/BonusManager/Signals/HammerBonusApplied.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"

namespace Game::Entities::Interactable::Handlers {

namespace BonusSignals = Managers::BonusManager::Signals;
using Managers::BonusManager::BonusType;

void InteractableBonusHandler::Bind(DI::Container& container) {
  auto* bus = container.TryResolve<DI::SignalBus>();
  // The constructor subscribes to these four signals without asking whether they are declared, so
  // all four are checked here before anything is bound.
  if (!bus || !bus->IsDeclared<BonusSignals::StartBonusSignal>() || !bus->IsDeclared<BonusSignals::StopBonusSignal>() ||
      !bus->IsDeclared<BonusSignals::CancelBonusSignal>() || !bus->IsDeclared<BonusSignals::UpdateBonusSignal>())
    return;
  // Both are fetched with Resolve below and dereferenced without null checks later; the
  // collaborators fetched with TryResolve may be null and are tested at each use.
  if (!container.HasBinding<Interfaces::IInputHandler>() ||
      !container.HasBinding<Managers::BonusManager::IHammerBonusProvider>())
    return;
  container.BindInterfacesAndSelfTo<InteractableBonusHandler, DI::IDisposable>()
      .FromMethod([](DI::Resolver& r) {
        Collaborators c;
        c.Bus = &r.Resolve<DI::SignalBus>();
        c.Recovery = r.TryResolve<Interfaces::IRecoveryBonusProvider>();
        c.Hammer = &r.Resolve<Managers::BonusManager::IHammerBonusProvider>();
        c.Effects = r.TryResolve<Interfaces::IBonusEffectProvider>();
        c.Input = &r.Resolve<Interfaces::IInputHandler>();
        // Only a controller that also implements the ignore interface fills this field. For others
        // the cast yields null, and StartHammer relies on the hammer's own availability.
        if (auto* controller = r.TryResolve<StateController>())
          c.Ignore = dynamic_cast<Interfaces::IIgnoreBonusProvider*>(controller);
        c.Bonuses = r.TryResolve<Managers::BonusManager::BonusManager>();
        c.HammerEffect = r.TryResolve<FX::IFXHammerManager>();
        c.Tweens = r.TryResolve<Tween::TweenSystem>();
        return std::make_unique<InteractableBonusHandler>(c);
      })
      .AsSingle()
      .NonLazy();
}

InteractableBonusHandler::InteractableBonusHandler(const Collaborators& collaborators) : _c(collaborators) {
  DI::SignalBus& bus = *_c.Bus;
  _subscriptions.push_back(bus.Subscribe<BonusSignals::StartBonusSignal>(
      [this](const BonusSignals::StartBonusSignal& s) { OnStartBonus(s.BonusType); }));
  // A cancel disarms like a stop, without spending.
  _subscriptions.push_back(bus.Subscribe<BonusSignals::CancelBonusSignal>(
      [this](const BonusSignals::CancelBonusSignal& s) { OnStopBonus(s.BonusType); }));
  _subscriptions.push_back(bus.Subscribe<BonusSignals::StopBonusSignal>(
      [this](const BonusSignals::StopBonusSignal& s) { OnStopBonus(s.BonusType); }));
  // Heard from the start and acted on only while listening: a hammer armed on a full level would
  // otherwise subscribe and unsubscribe every object each time.
  _updateBonus = bus.Subscribe<BonusSignals::UpdateBonusSignal>([this](const BonusSignals::UpdateBonusSignal& s) {
    if (_isListen) OnUpdateBonus(s.BonusType);
  });
}

// The subscriptions go with their members; a swing still under way finds the handler gone.
InteractableBonusHandler::~InteractableBonusHandler() { *_alive = false; }

// Clearing the flag first cuts off a swing still under way: its end callback then does nothing,
// even while the handler object itself still exists.
void InteractableBonusHandler::Dispose() {
  *_alive = false;
  _subscriptions.clear();
  StopListening();
  _updateBonus.Unsubscribe();
}

void InteractableBonusHandler::Listen() { _isListen = true; }

void InteractableBonusHandler::StopListening() { _isListen = false; }

void InteractableBonusHandler::OnStartBonus(BonusType type) {
  if (type == BonusType::MultifunctionalHammer) {
    // Listening begins before the attempt to arm and stays on if that attempt fails. A hammer
    // unavailable now can therefore still arm this object at a later update signal.
    Listen();
    StartHammer();
  } else if (type == BonusType::QuickResourceRecovery) {
    // The light starts only if the provider accepted the multiplier, since the chain stops at the
    // first null or false.
    if (_c.Recovery && _c.Recovery->TrySetSpeedMultiplier(_acceleration) && _c.Effects) _c.Effects->StartLightRestorable();
  }
}

void InteractableBonusHandler::StartHammer() {
  // A start that arrives during a swing changes nothing here, but OnStartBonus has already turned
  // listening on, so the update fired at the end of the swing can arm the object again.
  if (_isApplyingHammerBonus) return;
  // The object decides alone: armed, but it shows nothing and its tap refuses the hammer.
  if (_c.Ignore && _c.Ignore->IsIgnoreHammerBonus()) {
    _isActiveHammerBonus = true;
    return;
  }
  if (!_c.Hammer->IsAvailableBonus()) return;
  _isActiveHammerBonus = true;
  _c.Input->StartBonus([this] { Strike(); });
  if (_c.HammerEffect) _c.HammerEffect->Show(*_c.Hammer);
  if (_c.Effects) _c.Effects->StartLighting();
}

// Runs as the tap callback given to the input in StartHammer. A second tap during the swing
// returns at once, so one swing cannot be started twice.
void InteractableBonusHandler::Strike() {
  if (_isApplyingHammerBonus) return;
  if (_c.Effects) _c.Effects->StopLighting();
  // Must be set before the stop signal goes out: this handler hears that signal too, and
  // OnStopBonus would otherwise tear down the swing that has just begun.
  _isApplyingHammerBonus = true;
  _c.Hammer->SetApplyingBonus(true);
  // The callback holds a weak pointer, so it neither prolongs the flag's life nor touches the
  // handler before the check. A failed lock means the handler was destroyed; a false value means
  // it was disposed.
  std::weak_ptr<bool> alive = _alive;
  auto ended = [this, alive] {
    if (auto flag = alive.lock(); flag && *flag) OnSwingEnded();
  };
  if (_c.HammerEffect) {
    _c.HammerEffect->Apply(*_c.Hammer, ended);
  } else if (_c.Tweens) {
    _swingWithoutEffect = _c.Tweens->DelayedCall(0.0f, ended);
  }
  // Spends the hammer now; every other object disarms in its own stop handling.
  _c.Bus->Fire(BonusSignals::StopBonusSignal{BonusType::MultifunctionalHammer});
  // With neither an effect nor tweens nothing will call back, so the swing ends here, after the
  // stop has been fired with the applying flag still set.
  if (!_c.HammerEffect && !_c.Tweens) OnSwingEnded();
}

void InteractableBonusHandler::OnSwingEnded() {
  if (!_isApplyingHammerBonus) return;
  _c.Hammer->SetApplyingBonus(false);
  // Clears both flags before the update is fired, so that a handler listening again takes the "not
  // armed" path in OnUpdateBonus and tries afresh.
  StopEffects();
  _c.Bus->FireIfDeclared(BonusSignals::HammerBonusApplied{_c.Hammer});
  _c.Hammer->ApplyHammerBonus(HammerMultiplier());
  _c.Bus->Fire(BonusSignals::UpdateBonusSignal{BonusType::MultifunctionalHammer});
}

// Also runs for an object that was armed while ignoring the hammer, so Hide, StopBonus and
// StopLighting can be called without the matching start calls.
void InteractableBonusHandler::StopEffects() {
  _isActiveHammerBonus = false;
  _isApplyingHammerBonus = false;
  if (_c.HammerEffect) _c.HammerEffect->Hide(*_c.Hammer);
  _c.Input->StopBonus();
  if (_c.Effects) _c.Effects->StopLighting();
}

void InteractableBonusHandler::OnStopBonus(BonusType type) {
  if (type == BonusType::MultifunctionalHammer) {
    // During a swing the teardown is left to OnSwingEnded; only listening ends here.
    if (_isActiveHammerBonus && !_isApplyingHammerBonus) StopEffects();
    StopListening();
  } else if (type == BonusType::QuickResourceRecovery) {
    if (_c.Recovery && _c.Recovery->TrySetSpeedMultiplier(1.0f) && _c.Effects) _c.Effects->StopLightRestorable();
  }
}

void InteractableBonusHandler::OnUpdateBonus(BonusType type) {
  if (type != BonusType::MultifunctionalHammer) return;
  if (!_isActiveHammerBonus) {
    // Not armed yet: try again as for a fresh start.
    StopListening();
    Listen();
    StartHammer();
    return;
  }
  if (_isApplyingHammerBonus) return;
  // An object that ignores the hammer stays armed whatever the availability, until a stop or
  // cancel arrives.
  if (_c.Ignore && _c.Ignore->IsIgnoreHammerBonus()) return;
  // Disarms but keeps listening, so a later update can arm the object again once the hammer is
  // available.
  if (!_c.Hammer->IsAvailableBonus()) StopEffects();
}

// Falls back to 1 when there is no bonus manager or when looking up the bonus throws, so the
// strike still goes through.
float InteractableBonusHandler::HammerMultiplier() const {
  if (!_c.Bonuses) return 1.0f;
  try {
    return _c.Bonuses->GetBonus(BonusType::MultifunctionalHammer).BalanceSettings().Multiplier;
  } catch (const std::exception&) {
    return 1.0f;
  }
}

}  // namespace Game::Entities::Interactable::Handlers
