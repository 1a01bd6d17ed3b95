#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "kernel/SpellManager/ESpellType.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/di/Subscription.h"
#include "rules/SpellManager/Spell.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
class ITime;
}  // namespace Engine
namespace Game::Managers::GameManager {
class GamePauseManager;
class IGameManager;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}
namespace Game::Managers::AchievementManager {
class AchievementManager;
}
namespace Game::UI::InteractionBar {
class IInteractionBarManager;
}

namespace Game::Managers::SpellManager {

// The level's spells and the mana bar they are paid from (0 to 100 points). The bar fills slowly in
// unpaused play and in jumps from objects; casting takes a spell's cost and starts its timed effect.
// The spells are built once per level scene from the level's list.
class SpellManager final : public DI::IInitializable, public DI::ITickable, public DI::IDisposable {
 public:
  struct Collaborators {
    ::Game::Managers::GameManager::IGameManager& GameManager;
    ::Game::Managers::GameManager::GamePauseManager& GamePauseManager;
    ::Game::Managers::LevelSettingsManager::LevelSettingsManager& LevelSettingsManager;
    ::Game::Managers::AchievementManager::AchievementManager* AchievementManager;
    DI::SignalBus& SignalBus;
    const Engine::ITime& Time;
    Engine::ILog& Log;
    // The HUD's interaction bars run at the acceleration spell's factor while it lasts.
    ::Game::UI::InteractionBar::IInteractionBarManager* Bars = nullptr;
  };
  SpellManager(Collaborators collaborators, std::vector<SpellBalanceSettings> spellBalanceSettings,
               float pointPerSecond);
  ~SpellManager() override;

  void Initialize() override;
  void Tick() override;
  void Dispose() override;

  float GetCurrentSpellProgress() const { return _currentSpell / _maxSpell; }
  // Throws std::out_of_range for a type the level does not offer.
  void ApplySpell(ESpellType type);
  // The level's record of the type, else the authored one, else none.
  std::optional<SpellBalanceSettings> GetSpellBalanceSettings(ESpellType type) const;
  bool HasSpells() const { return !_spells.empty(); }
  bool HasSpell(ESpellType type) const { return _spells.count(type) > 0; }
  void IncreasePoint(float points);
  void DecreasePoint(float points);
  // True while no spell of the running casts is still counted.
  bool HasUsedSpell() const { return _spellCounter == 0; }
  const Spell* GetSpell(ESpellType type) const;

 private:
  void BuildSpells();
  void CheckAchievements(ESpellType type);
  void Achievement(const char* event);

  Collaborators _c;
  std::vector<SpellBalanceSettings> _spellBalanceSettings;
  float _pointPerSecond;
  float _maxSpell = 100;
  float _currentSpell = 0;
  std::map<ESpellType, std::unique_ptr<Spell>> _spells;
  int32_t _accelerationSpellCounter = 0;
  int32_t _spellCounter = 0;
  // Spells cast since the level began: what "a level without spells" asks.
  int32_t _castsThisLevel = 0;
  bool _isBuilt = false;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::Managers::SpellManager
