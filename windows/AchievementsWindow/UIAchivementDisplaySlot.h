#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneDataFwd.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Engine {
class Engine;
}
namespace UI {
class Image;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::AchievementManager {
class AchievementManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}

namespace Game::UI::AchievementDisplay {

// One row of the achievements window: the achievement's name and its unlocked or blocked icon for
// the active profile. It redraws the icons whenever any achievement is unlocked and whenever the
// window is shown, and the name whenever the language changes.
class UIAchivementDisplaySlot final : public Engine::Component, public DI::IInitializable {
 public:
  static constexpr const char* NamePrefix = "ui.window.achivements.";

  // Makes each row in a scope of its own, below the window's scope, from the row template.
  class Factory {
   public:
    // `scope` (the window's) and the engine must outlive the factory.
    Factory(DI::Container& scope, Engine::Prefab rowPrefab, Engine::Engine& engine);
    ~Factory();
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;
    // A new row for `achievementId`, already constructed and initialised; its scope lives as long
    // as the factory, the row's object as long as the window's.
    UIAchivementDisplaySlot& Create(const std::string& achievementId);

   private:
    DI::Container& _scope;
    Engine::Prefab _rowPrefab;
    Engine::Engine& _engine;
    std::vector<std::unique_ptr<DI::Container>> _rowScopes;
  };

  UIAchivementDisplaySlot();
  ~UIAchivementDisplaySlot() override;
  // The row's template holds "TextField" (a Text), "IconUnblocked" and "IconBlocked" (Images).
  // `displaySlot` is not used.
  void Construct(DI::SignalBus& signalBus, Managers::AchievementManager::AchievementManager& achievementManager,
                 Localization::LocalizationSystem& localizationSystem,
                 Managers::SaveManager::ISaveManager& saveManager, std::string achieve, int displaySlot = 0);
  void Initialize() override;

  // Rewrites the name in the current language.
  void OnLocalize();

  std::string AchievementID;
  ::UI::Text& TextField() const { return *_textField; }
  ::UI::Image& IconUnblocked() const { return *_iconUnblocked; }
  ::UI::Image& IconBlocked() const { return *_iconBlocked; }

 private:
  void ShowAchievement();

  Managers::AchievementManager::AchievementManager* _achievementManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  ::UI::Text* _textField = nullptr;
  ::UI::Image* _iconUnblocked = nullptr;
  ::UI::Image* _iconBlocked = nullptr;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::AchievementDisplay
