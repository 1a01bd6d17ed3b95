#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Installer.h"
#include "platform/di/Subscription.h"

namespace Context {
struct InstallContext;
}
namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
class ISaveStorage;
}  // namespace Game::Managers::SaveManager

namespace Game::UI {

// The level's number in the HUD ("Play level 3"), as the player counts levels, from the active
// profile; drawn again when the level's settings load and when the language changes.
class UILevelNumber final : public Engine::Component, public Context::IInjectable, public DI::IInitializable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(DI::SignalBus& signalBus, Managers::SaveManager::ISaveManager& saveManager,
                 Localization::LocalizationSystem& localization);
  void Initialize() override;
  void OnDestroyed() override { _subscriptions.clear(); }
  void Refresh();
  // The number shown for a profile: its stored level plus one for the current level, the stored
  // level for the previous one (already counted from one), its random level for a random one.
  static int NumberFor(const Managers::SaveManager::ISaveStorage* storage);

 private:
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Engine::Handle<Engine::Component> _label;
  std::vector<DI::Subscription> _subscriptions;
};

// Puts UILevelNumber on the game canvas's "Static/LevelNumber", at once; run by the level scenes
// after the game canvas is made.
class UILevelNumberInstaller final : public DI::Installer {
 public:
  explicit UILevelNumberInstaller(Context::InstallContext& context) : _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Context::InstallContext& _context;
};

}  // namespace Game::UI
