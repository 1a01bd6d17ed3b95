#pragma once
#include <memory>
#include <vector>

#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/Object.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class ILog;
}
namespace Game::Managers::LevelSettingsManager {
class LevelSettingsManager;
}

namespace Game::UI {

class IUIIconLocator;
class UIResourceDisplaySlot;
class UIResourceDisplaySlotFactory;

// The strip of stock counters: one slot per resource type the level shows, in the order their icons
// arrive. Built when the level's settings are known; a later announcement builds it again in place
// of the old slots, so the strip never holds two sets.
class UIResourceDisplay final : public Engine::Component,
                                public Context::IInjectable,
                                public DI::IInitializable,
                                public IUIResourceDisplay {
 public:
  static constexpr const char* Background3 = "ResourcesBackground3";

  void Construct(DI::Resolver& resolver) override;
  void Construct(UIResourceDisplaySlotFactory& slotFactory,
                 Managers::LevelSettingsManager::LevelSettingsManager& levelSettingsManager, DI::SignalBus& signalBus,
                 IUIIconLocator& iconLocator);
  void Initialize() override;

  Engine::Vec3 GetResourceIconPosition(Entities::Enums::EResourceType resourceType) const override;
  IUIResourceDisplaySlot* GetResourceIcon(Entities::Enums::EResourceType resourceType) const override;
  void OnLevelSettingsInitialized();
  // The number of types the strip announced it shows last, or -1 before it was built.
  int AnnouncedCount() const { return _announcedCount; }
  // The slots alive, in creation order.
  std::vector<UIResourceDisplaySlot*> Slots() const;

 private:
  UIResourceDisplaySlotFactory* _slotFactory = nullptr;
  Managers::LevelSettingsManager::LevelSettingsManager* _levelSettingsManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  IUIIconLocator* _uiIconLocator = nullptr;
  Engine::ILog* _log = nullptr;
  Engine::Handle<Engine::Component> _background;
  std::vector<Engine::Handle<Engine::Component>> _resourceDisplaySlots;
  bool _isInitialized = false;
  int _announcedCount = -1;
  // Answers to an earlier build are dropped: each build has its own token.
  Engine::LifetimeGuard _build;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
