/*
 * Runs one spell's countdown and reports its starts and stops as signals. ChangeState() loads the
 * time, Tick() uses it up and then goes back through ChangeState() to stop.
 */
#include "rules/SpellManager/Spell.h"

#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::SpellManager {

void Spell::Tick(float deltaTime) {
  if (_state == EState::Stoped) return;
  // The stop comes on the tick after the time has run out: with Time 1 and ticks of 0.5, the
  // second tick reaches 0 and the third stops the spell.
  if (_timeout > 0) _timeout -= deltaTime;
  else ChangeState(EState::Stoped);
}

void Spell::ChangeState(EState state) {
  // Starting a spell that already runs therefore does not refill its time.
  if (state == _state) return;
  _state = state;
  if (state == EState::Started) {
    _timeout = _balanceSettings.Time;
    _signalBus.Fire(Signals::SpellStartedSignal{_balanceSettings.SpellType, _balanceSettings.FloatValue0});
  } else {
    _signalBus.Fire(Signals::SpellStopedSignal{_balanceSettings.SpellType});
  }
  _log.InfoF("{0} {1}", state == EState::Started ? "Started" : "Stoped", ToString(_balanceSettings.SpellType));
}

}  // namespace Game::Managers::SpellManager
