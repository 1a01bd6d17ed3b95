/*
 * Carries out what spell signals ask of the bar and of the stock. SpellChangedHandler spreads a
 * change of points over many frames, with one routine per signal, and SpellBonusResourcesHandler
 * pushes a prepared gift when its spell starts. Both work only between Initialize() and Dispose().
 */
#include "rules/SpellManager/SpellHandlers.h"

#include "kernel/Async/AsyncManager.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/SpellManager/Signals/DecreaseSpellPointSignal.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "rules/SpellManager/SpellManager.h"

namespace Game::Managers::SpellManager {

using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;

SpellChangedHandler::~SpellChangedHandler() { Dispose(); }

void SpellChangedHandler::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<Signals::IncreaseSpellPointSignal>(
      [this](const Signals::IncreaseSpellPointSignal& signal) {
        // Larger gains run longer: 6 points take 30 frames at 0.2 each, 20 points take 100 frames
        // at 0.2 each. Exactly 10 already counts as large.
        const int steps = signal.Point < 10 ? 30 : 100;
        _routines.push_back(_asyncManager.StartRoutine(Change(static_cast<float>(signal.Point), steps, true)));
      }));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::DecreaseSpellPointSignal>(
      [this](const Signals::DecreaseSpellPointSignal& signal) {
        // A cost takes 30 frames whatever its size, so 15 points leave the bar at 0.5 a frame.
        _routines.push_back(_asyncManager.StartRoutine(Change(static_cast<float>(signal.Point), 30, false)));
      }));
}

void SpellChangedHandler::Dispose() {
  _subscriptions.clear();
  // The routines use the spell manager and must not outlive this handler; points not yet moved are
  // dropped.
  for (Engine::RoutineHandle routine : _routines) _asyncManager.StopRoutine(routine);
  _routines.clear();
}

Engine::Routine SpellChangedHandler::Change(float point, int steps, bool increase) {
  // The division is done in floats; whole numbers would turn 6 / 30 into 0 and the bar would not
  // move.
  const float step = point / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    if (increase) _spellManager.IncreasePoint(step);
    else _spellManager.DecreasePoint(step);
    // The length is counted in frames, not seconds, so the animation is shorter at a higher frame
    // rate.
    co_await Engine::NextFrame{};
  }
}

void SpellBonusResourcesHandler::Initialize() {
  // This works even before the level's spells are built, because the lookup falls back to the
  // authored records. With no record the gift's counts are 0.
  auto balance = _spellManager.GetSpellBalanceSettings(ESpellType::BonusResources);
  const auto count = static_cast<int32_t>(balance ? balance->FloatValue0 : 0.0f);
  // Filled before the subscription, so a start signal finds the stacks ready; the same stacks
  // serve each cast.
  _stacks = {{count, EResourceType::Food, EResourceEffectType::Food}, {count, EResourceType::Wood, EResourceEffectType::Wood}};
  _started = _signalBus.Subscribe<Signals::SpellStartedSignal>([this](const Signals::SpellStartedSignal& signal) {
    if (signal.SpellType == ESpellType::BonusResources) _resourceManager.Push(_stacks);
  });
}

}  // namespace Game::Managers::SpellManager
