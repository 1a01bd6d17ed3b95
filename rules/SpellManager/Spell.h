#pragma once
#include <cstdint>

#include "kernel/SpellManager/SpellLevelSettings.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}

namespace Game::Managers::SpellManager {

// The authored numbers of one spell type.
struct SpellBalanceSettings {
  ESpellType SpellType = ESpellType::Acceleration;
  // Seconds the effect lasts.
  float Time = 0;
  // The effect's strength (a speed factor, a resource count).
  float FloatValue0 = 0;
};

// One spell of the level: stopped, or started with the time its effect has left.
class Spell {
 public:
  enum class EState : int32_t { Started = 0, Stoped = 1 };

  Spell(DI::SignalBus& signalBus, SpellBalanceSettings balanceSettings, SpellLevelSettings levelSettings,
        Engine::ILog& log)
      : _signalBus(signalBus), _balanceSettings(balanceSettings), _levelSettings(levelSettings), _log(log) {}

  // Counts the effect's time down; a started spell whose time is up stops.
  void Tick(float deltaTime);
  // Entering Started fires SpellStartedSignal, entering Stoped SpellStopedSignal; the same state
  // changes nothing.
  void ChangeState(EState state);
  EState GetState() const { return _state; }
  const SpellBalanceSettings& BalanceSettings() const { return _balanceSettings; }
  const SpellLevelSettings& LevelSettings() const { return _levelSettings; }

 private:
  DI::SignalBus& _signalBus;
  SpellBalanceSettings _balanceSettings;
  SpellLevelSettings _levelSettings;
  Engine::ILog& _log;
  float _timeout = -1;
  EState _state = EState::Stoped;
};

}  // namespace Game::Managers::SpellManager
