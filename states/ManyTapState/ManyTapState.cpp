/*
 * Wears an object down by repeated interactions against a count that drains with time. Each start
 * makes the object jump and adds 1; with cooldown on, Tick takes the elapsed seconds off again,
 * and a drained count puts everything back through ResetState. Reaching the target ends the work
 * and closes the bar. Fail serves as the resting state from which the next start opens a new
 * round.
 */
#include "states/ManyTapState/ManyTapState.h"

#include "frame/Cameras/Signals/CameraShakedSignal.h"
#include "kernel/FXPlayer/IFXPlayer.h"
#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Settings/BalanceSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Jump.h"
#include "platform/tween/TweenSystem.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "states/BaseState/StateRefusal.h"

namespace Game::Entities::Interactable::States {

namespace TB = UI::TapableBar::Signals;

namespace {
// World units up and down of the camera as a meteor lands.
constexpr float LandingShakeForce = 0.1f;
}  // namespace

void ManyTapState::Construct(DI::Resolver& resolver) {
  BaseState::Construct(resolver);
  if (!HasPositiveParam(*this))
    RefuseObject(*this, resolver, "ManyTapState", "BalanceSettings",
                 "the tap count (FloatParam0 of " + BalanceSettings->Name + ") must be above 0", _refusal);
}

float ManyTapState::Target() const {
  const auto* balance = GetBalanceSettings();
  // A missing or non-positive target counts as 1, which keeps the bar's divisions away from zero.
  return balance && balance->FloatParam0 > 0 ? balance->FloatParam0 : 1.0f;
}

void ManyTapState::FireBar(float value, bool started) {
  auto* bus = _services.SignalBus;
  if (!bus) return;
  if (started)
    bus->FireIfDeclared(TB::TapableBarStartedSignal{this, value});
  else
    bus->FireIfDeclared(TB::TapableBarUpdatedSignal{this, value});
}

void ManyTapState::Enter() {
  // Stored before ResetState, which moves the object to this position.
  _initPosition = Component::GetGameObject().LocalPosition();
  ResetState();
  Interactable = true;
  if (auto* bus = _services.SignalBus)
    bus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
  if (FXSettings.OnStarted && _services.FXPlayer) {
    Engine::Vec3 at = Component::GetGameObject().Position();
    // Only this copy of the position is moved, so the effect plays 2 units down the z axis and the
    // object stays put.
    at.z -= 2;
    const float seconds = BalanceSettings ? BalanceSettings->InteractionTime : 0;
    _fxPlayable = &_services.FXPlayer->Play(FXSettings.OnStarted, FX::VectorPositionProvider(at), seconds);
    // Runs beside the effect as its remaining time, which Exit needs to tell whether the effect is
    // still playing.
    _fxSecondsLeft = seconds;
  }
}

void ManyTapState::ResetState() {
  _state = EState::Fail;
  _processInteract = 0;
  _isInteractaion = false;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(TB::TapableBarStopedSignal{this});
  Engine::GameObject& object = Component::GetGameObject();
  // Running tweens are ended before the position is restored, or a jump still under way could move
  // the object off it again.
  if (_services.Tweens) _services.Tweens->Complete(object, false);
  object.SetLocalPosition(_initPosition);
}

void ManyTapState::OnInteractionStarted() {
  _isInteractaion = true;
  Jump();
  // Only the first start of a round opens the bar. Later ones just raise the count, and the bar
  // follows in Tick when cooldown is on.
  if (_state == EState::Fail) {
    _processInteract += 1;
    FireBar(_processInteract / Target(), true);
    _state = EState::Process;
  } else if (_state == EState::Process) {
    _processInteract += 1;
  }
  // Checked after either branch, so with a target of 1 the very first start opens the bar full and
  // finishes the work at once.
  if (_processInteract >= Target()) OnInteractionFinished(1);
}

void ManyTapState::Tick() {
  // Counted ahead of the early return, because the effect's time runs on whatever the state is.
  if (_fxSecondsLeft > 0) _fxSecondsLeft -= _time.DeltaTime();
  if (!IsCooldown || _state != EState::Process || _processInteract < 0) return;
  // One unit is lost per second. With a target of 3 and a start every half second, the count after
  // each start is 1, 1.5, 2, 2.5 and 3, so the fifth finishes.
  _processInteract -= _time.DeltaTime();
  FireBar(_processInteract / Target(), false);
  // A count run down to zero loses the round: the bar closes and the next start begins at 1.
  if (_processInteract <= 0) ResetState();
}

void ManyTapState::OnInteractionFinished(int) {
  Jump();
  PlayClip(AudioSettings.Finish);
  _state = EState::Complete;
  // The worked-on mark ends with the work, or the hammer would never take the object again and its
  // animation followers would stay in the work loop.
  _isInteractaion = false;
  if (auto* bus = _services.SignalBus) bus->FireIfDeclared(TB::TapableBarStopedSignal{this});
}

void ManyTapState::Exit() {
  BaseState::Exit();
  // The start effect is stopped only while it still plays: once over, its player may serve another.
  if (_fxPlayable && _fxSecondsLeft > 0) _fxPlayable->Stop();
  // Cleared so that a second Exit without an Enter between does not touch a player that may be in
  // other use.
  _fxPlayable = nullptr;
  _fxSecondsLeft = 0;
}

void ManyTapState::Jump() {
  PlayClip(AudioSettings.Interaction);
  if (!_services.Tweens) return;
  Engine::GameObject& object = Component::GetGameObject();
  // The previous jump is killed before the position is read for the next one, so quick starts do
  // not leave two jumps pulling at the object.
  _jumpTweenSequence.Kill(true);
  _jumpTweenSequence = Tween::JumpPosition(*_services.Tweens, object, object.Position(), 0.05f, 1, 0.1f);
}

// The state is set up in full by the base class before the shake is announced.
void MeteorState::Enter() {
  ManyTapState::Enter();
  // A shake of no force would leave the camera still: the landing shakes it as the tutorial's
  // default shake does.
  if (auto* bus = _services.SignalBus)
    bus->FireIfDeclared(Managers::CameraManager::Signals::CameraShakedSignal{1, LandingShakeForce});
}

}  // namespace Game::Entities::Interactable::States
