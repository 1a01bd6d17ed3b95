#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "map/StarChest/ChestParts.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Subscription.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "windows/MenuTutorialWindow/ITutorialObject.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ILog;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::ChestManager {
class ChestManager;
}
namespace Game::Managers::LevelCompletedManager {
class LevelCompletedManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class IUIIconLocator;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::LevelChest {

// The menu's level chest: it names the level the player must reach (the next multiple of the
// chest's step) and is ready, once, while the player stands just before it; opening shows the level
// chest window and remembers the count at which it was opened.
class UILevelChest final : public Engine::Component,
                           public Context::IInjectable,
                           public DI::IInitializable,
                           public Windows::MenuTutorialWindow::ITutorialObject {
 public:
  struct Collaborators {
    Managers::ChestManager::ChestManager& ChestManager;
    DI::SignalBus& SignalBus;
    Windows::IWindowManager& WindowManager;
    Localization::LocalizationSystem& LocalizationSystem;
    Managers::SaveManager::ISaveManager& SaveManager;
    Managers::LevelCompletedManager::LevelCompletedManager& LevelCompletedManager;
    IUIIconLocator* IconLocator;
    // The star chest beside it, found when first needed (none: no such chest).
    std::function<Engine::GameObject*()> StarChest;
    Engine::ILog& Log;
  };

  void Construct(DI::Resolver& resolver) override;
  void Construct(const Collaborators& c);
  void Initialize() override;

  void ResetObject() override;
  void SetParent(Engine::GameObject& parent) override;
  ::UI::RectTransform* GetRectTransform() override;

  void OnPopupClick();
  void OnOpenClick();
  void OnDestroyed() override;

  const StarChest::ChestParts& Parts() const { return _parts; }
  // The smallest multiple of `step` above `count`.
  static int32_t Target(int32_t count, int32_t step);

 private:
  void UpdateState();
  // The completed-level counts at which a chest was opened; a damaged stored list reads as none.
  std::vector<int32_t> OpenedList() const;
  void MoveToTop();

  Managers::ChestManager::ChestManager* _chestManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Windows::IWindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Managers::LevelCompletedManager::LevelCompletedManager* _levelCompletedManager = nullptr;
  IUIIconLocator* _iconLocator = nullptr;
  std::function<Engine::GameObject*()> _starChest;
  Engine::ILog* _log = nullptr;
  StarChest::ChestParts _parts;
  StarChest::TutorialLift _lift;
  std::string _profileName;
  bool _initialized = false;
  std::vector<DI::Subscription> _subscriptions;
  Engine::Subscription _popupClick, _openClick, _openSound;
};

}  // namespace Game::UI::LevelChest
