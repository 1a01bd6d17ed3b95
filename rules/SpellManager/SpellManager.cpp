/*
 * Keeps the level's spells and the points that pay for them. The level settings decide which
 * spells are built; Tick() then refills the bar and counts running spells down, and ApplySpell()
 * starts one. The cost is not taken directly but sent as a signal, which comes back as small
 * DecreasePoint() steps. Start and stop signals also set the interaction bars' factor, and the
 * cast counters feed the achievements.
 */
#include "rules/SpellManager/SpellManager.h"

#include <algorithm>
#include <stdexcept>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/InteractionBar/IInteractionBarManager.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "rules/AchievementManager/AchievementManager.h"
#include "rules/LevelCompletedManager/Signals/LevelCompletedSignal.h"
#include "rules/LevelSettingsManager/LevelSettingsManager.h"
#include "rules/LevelSettingsManager/Signals/LevelSettingsInitializedSignal.h"
#include "rules/SpellManager/Signals/DecreaseSpellPointSignal.h"
#include "rules/SpellManager/Signals/SpellCreatedSignal.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"

namespace Game::Managers::SpellManager {

SpellManager::SpellManager(Collaborators collaborators, std::vector<SpellBalanceSettings> spellBalanceSettings,
                           float pointPerSecond)
    : _c(collaborators), _spellBalanceSettings(std::move(spellBalanceSettings)), _pointPerSecond(pointPerSecond) {}

SpellManager::~SpellManager() = default;

void SpellManager::Initialize() {
  _subscriptions.push_back(_c.SignalBus.Subscribe<LevelSettingsManager::Signals::LevelSettingsInitializedSignal>(
      [this] { BuildSpells(); }));
  _subscriptions.push_back(_c.SignalBus.Subscribe<LevelCompletedManager::Signals::LevelCompletedSignal>(
      [this](const LevelCompletedManager::Signals::LevelCompletedSignal& signal) {
        // Both achievements need a level from 11 up, finished without a single cast; the second
        // also needs three stars.
        if (signal.Level <= 10 || _castsThisLevel != 0) return;
        Achievement("level_without_spells");
        if (signal.Stars == 3) Achievement("gold_without_bonus");
      }));
  _subscriptions.push_back(
      _c.SignalBus.Subscribe<Signals::SpellStopedSignal>([this](const Signals::SpellStopedSignal& signal) {
        // The stop of any spell restarts the count behind "double_bonus", so that achievement
        // needs two casts with no stop between them.
        _spellCounter = 0;
        if (signal.SpellType == ESpellType::Acceleration && _c.Bars) _c.Bars->SetSpellMultiplier(1);
      }));
  _subscriptions.push_back(
      _c.SignalBus.Subscribe<Signals::SpellStartedSignal>([this](const Signals::SpellStartedSignal& signal) {
        if (signal.SpellType == ESpellType::Acceleration && _c.Bars) _c.Bars->SetSpellMultiplier(signal.Value);
      }));
  // The settings may have been ready before this subscribed, and then their signal would not
  // arrive for this scene. If it does still come, BuildSpells() ignores the second call.
  if (_c.LevelSettingsManager.IsInitialized()) BuildSpells();
}

void SpellManager::BuildSpells() {
  // Once per level scene: a later reload of the settings (a replayed level's briefing) neither
  // announces the spells again nor replaces running ones.
  if (_isBuilt) return;
  _isBuilt = true;
  const auto& settings = _c.LevelSettingsManager.GetLevelSettings();
  for (const SpellLevelSettings& entry : settings.SpellsOnLevel) {
    // Checked before the signal below, so a type listed twice does not get a second announcement.
    if (_spells.count(entry.SpellType)) {
      _c.Log.WarningF("Level {0} lists the spell {1} twice; the first counts", settings.Level, ToString(entry.SpellType));
      continue;
    }
    auto balance = std::find_if(_spellBalanceSettings.begin(), _spellBalanceSettings.end(),
                                [&](const SpellBalanceSettings& b) { return b.SpellType == entry.SpellType; });
    if (balance == _spellBalanceSettings.end()) {
      _c.Log.ErrorF("Level {0} offers the spell {1}, which has no balance record; it is not offered", settings.Level,
                    ToString(entry.SpellType));
      continue;
    }
    // The entry is announced with the level's own settings; the balance numbers go only into the
    // Spell.
    _c.SignalBus.Fire(Signals::SpellCreatedSignal{entry});
    _spells.emplace(entry.SpellType, std::make_unique<Spell>(_c.SignalBus, *balance, entry, _c.Log));
  }
}

void SpellManager::Tick() {
  // Outside running gameplay neither the refill nor the spells' time moves on. The animated steps
  // through IncreasePoint() and DecreasePoint() do not pass here, so they are not held back.
  if (_c.GamePauseManager.IsPaused() || _c.GameManager.GetCurrentState() != GameManager::GameState::Gameplay) return;
  const float deltaTime = _c.Time.DeltaTime();
  // Scaled by the frame's time, so the refill does not depend on the frame rate: at 2 points per
  // second a frame of 0.5 seconds adds 1, up to the maximum.
  _currentSpell = std::min(_maxSpell, _currentSpell + _pointPerSecond * deltaTime);
  for (auto& [type, spell] : _spells) spell->Tick(deltaTime);
}

// The handlers capture this object, so they must be gone before it is.
void SpellManager::Dispose() { _subscriptions.clear(); }

std::optional<SpellBalanceSettings> SpellManager::GetSpellBalanceSettings(ESpellType type) const {
  // A spell built for the level answers with its own copy; otherwise the authored records are
  // searched, so types the level does not offer are found too. Empty means the type has no record.
  if (const Spell* spell = GetSpell(type)) return spell->BalanceSettings();
  for (const SpellBalanceSettings& balance : _spellBalanceSettings)
    if (balance.SpellType == type) return balance;
  return std::nullopt;
}

// Null when the level does not offer the type; the spell stays owned by this manager.
const Spell* SpellManager::GetSpell(ESpellType type) const {
  auto found = _spells.find(type);
  return found == _spells.end() ? nullptr : found->second.get();
}

void SpellManager::IncreasePoint(float points) { _currentSpell = std::clamp(_currentSpell + points, 0.0f, _maxSpell); }

// Kept within the bar's range: with 2 points left, taking 5 ends at 0, and the missing 3 are not
// owed.
void SpellManager::DecreasePoint(float points) { _currentSpell = std::clamp(_currentSpell - points, 0.0f, _maxSpell); }

// Casts a spell the level offers. The bar's points are not compared with the cost here.
void SpellManager::ApplySpell(ESpellType type) {
  auto found = _spells.find(type);
  // Thrown before anything is fired or counted, so a failed cast leaves no trace.
  if (found == _spells.end())
    throw std::out_of_range("The given key '" + ToString(type) + "' was not present in the dictionary.");
  Spell& spell = *found->second;
  // Only starts the payment: SpellChangedHandler takes the cost off over the following frames, so
  // the bar still shows nearly the old value when this returns.
  _c.SignalBus.Fire(Signals::DecreaseSpellPointSignal{spell.LevelSettings().Value});
  CheckAchievements(type);
  spell.ChangeState(Spell::EState::Started);
}

// Reports one step of progress for the named achievement.
void SpellManager::Achievement(const char* event) {
  _c.SignalBus.Fire(SocialPlatform::Signals::AchievementProgressedSignal{event, 1});
}

void SpellManager::CheckAchievements(ESpellType type) {
  // Counts casts of every type and is not reset by a stop, unlike _spellCounter; the level's end
  // reads it to tell whether spells were used.
  ++_castsThisLevel;
  if (type == ESpellType::Acceleration) {
    ++_accelerationSpellCounter;
    ++_spellCounter;
    // Fires on the third acceleration cast and again on each later one.
    if (_accelerationSpellCounter >= 3) Achievement("acceleration_3_times");
  } else {
    ++_spellCounter;
  }
  if (_c.AchievementManager) {
    // Recorded before the question below, so that the cast that completes the set counts at once.
    _c.AchievementManager->SetSpellUsage(type);
    if (_c.AchievementManager->IsAllSpellUsed()) Achievement("use_all_bonuses");
  }
  if (_spellCounter > 1) Achievement("double_bonus");
}

}  // namespace Game::Managers::SpellManager
