#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class GameObject;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Configuration {
class UpdateManager;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::NetworkManager {
class NetworkManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::Buttons {

class LevelPackCheck;

// Replays the level before the stored current one, whose pack it fetches first when the device
// lacks it. Shown while there is such a level; a launch's hiding holds until the launch buttons are
// shown again. It sits on the button's own object; the caption is the child "Text", the star badge
// "Star" and "StarBack", which no record shows.
class UIPreviousLevelButton final : public Engine::Component, public Context::IInjectable {
 public:
  UIPreviousLevelButton();
  ~UIPreviousLevelButton() override;

  void Construct(DI::Resolver& resolver) override;
  void OnDestroyed() override;

  void OnLocalize();
  void Relocalize() { OnLocalize(); }
  void OnPlayButton();
  void ToggleButton(bool flag);
  void ActiveButton();
  void DeactiveButton();

  ::UI::Text* LevelNumber() const { return _levelNumber; }
  Engine::GameObject* Star() const { return _star; }
  Engine::GameObject* StarBack() const { return _starBack; }

 private:
  ::UI::Button* _playButton = nullptr;
  ::UI::Text* _levelNumber = nullptr;
  Engine::GameObject* _star = nullptr;
  Engine::GameObject* _starBack = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Windows::IWindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  const Managers::GameManager::IGameSettingsProvider* _gameSettings = nullptr;
  Managers::NetworkManager::NetworkManager* _networkManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  // None in a set-up that fetches no minimum version: no update is ever asked for.
  Configuration::UpdateManager* _updateManager = nullptr;
  std::unique_ptr<LevelPackCheck> _packCheck;
  std::string _profileName;
  // Hidden by a launch: it stays hidden until the launch buttons are shown again.
  bool _hiddenByLaunch = false;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
