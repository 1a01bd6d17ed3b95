#pragma once
#include <map>
#include <memory>
#include <vector>

#include "kernel/UIBonusDisplay/IUIBonusDisplay.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class Engine;
class ILog;
}  // namespace Engine
namespace Game::Managers::BonusManager {
class BonusManager;
class IBonus;
}  // namespace Game::Managers::BonusManager
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}

namespace Game::UI {

class UIBonusDisplaySlot;
class UIBonusDisplaySlotFactory;
struct HudPart;
namespace Signals {
struct ToggleBonusSlotSignal;
}

// The HUD's row of bonus slots: one per bonus of the level, made once when the level's settings are
// first known. A slot starts hidden on the level that unlocks its bonus, until the tutorial shows it.
class UIBonusDisplay final : public Engine::Component,
                             public Context::IInjectable,
                             public DI::IInitializable,
                             public IUIBonusDisplay {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(UIBonusDisplaySlotFactory& slotFactory, Managers::BonusManager::BonusManager& bonusManager,
                 DI::SignalBus& signalBus, Managers::LevelSettingsManager::LevelSettingsManager& levelSettings,
                 Engine::ILog& log);
  void Initialize() override;
  void OnLevelSettingsInitialized();
  void CreateUIBonus(Managers::BonusManager::IBonus& bonus);
  void OnToggleBonusSlotSignal(const Signals::ToggleBonusSlotSignal& signal);

  Engine::GameObject& GetBonusSlotPosition(Managers::BonusManager::BonusType type) override;
  Engine::GameObject* GetBonusSlot(Managers::BonusManager::BonusType type) override;
  UIBonusDisplaySlot* Slot(Managers::BonusManager::BonusType type) const;

  void OnDestroyed() override;

 private:
  UIBonusDisplaySlotFactory* _bonusDisplaySlotFactory = nullptr;
  Managers::BonusManager::BonusManager* _bonusManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::LevelSettingsManager::LevelSettingsManager* _levelSettingsManager = nullptr;
  Engine::ILog* _log = nullptr;
  bool _slotsMade = false;
  std::map<Managers::BonusManager::BonusType, Engine::Handle<Engine::Component>> _listBonusSlot;
  std::vector<DI::Subscription> _subscriptions;
};

// Makes a bonus slot from its template under the bar. A template without one of the eight images,
// the "Count" text or the four buttons makes nothing: the error names the template and the part.
class UIBonusDisplaySlotFactory {
 public:
  UIBonusDisplaySlotFactory(Engine::Engine& engine, Engine::Prefab slotPrefab, Engine::GameObject& bar,
                            DI::Container& scope);
  UIBonusDisplaySlot& Create(Managers::BonusManager::IBonus& bonus);

 private:
  Engine::Engine& _engine;
  Engine::Prefab _slotPrefab;
  Engine::Handle<Engine::GameObject> _bar;
  DI::Container& _scope;
};

// Declares ToggleBonusSlotSignal and puts UIBonusDisplay on "Static/SafeHorizontal/BonusDisplay"
// (also as IUIBonusDisplay), at once, with the factory of its slots made from `slotPrefab`.
void InstallBonusDisplay(const HudPart& part, DI::Container& container, Engine::Prefab slotPrefab);

}  // namespace Game::UI
