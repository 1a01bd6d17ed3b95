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
class IRandom;
class SeededRandom;
}  // namespace Engine
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::PackManager {
class PackManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI::Windows {
class IWindowManager;
}

namespace Game::UI::Buttons {

class LevelPackCheck;

// Developer mode's random level, once the player has gone past the last level: a press draws a
// level from 1 to the last and plays it when a pack on the device holds it (else nothing: press
// again). It sits on the button's own object; its caption is the child "Text".
class UIRandomLevelButton final : public Engine::Component, public Context::IInjectable {
 public:
  UIRandomLevelButton();
  ~UIRandomLevelButton() override;

  void Construct(DI::Resolver& resolver) override;
  void OnDestroyed() override;

  void OnLocalize();
  void Initialize();
  void OnDevModeChanged(bool flag);
  void OnPlayButton();

  ::UI::Text* Text() const { return _text; }

 private:
  ::UI::Button* _playButton = nullptr;
  ::UI::Text* _text = nullptr;
  std::string _localkit = "ui.mainmenu.randomlevel";
  bool _isDev = false;
  DI::SignalBus* _signalBus = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  const Managers::GameManager::IGameSettingsProvider* _gameSettings = nullptr;
  Windows::IWindowManager* _windowManager = nullptr;
  Managers::PackManager::PackManager* _packManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  std::unique_ptr<LevelPackCheck> _packCheck;
  // The scope's draws when it binds them (tests seed them), else our own.
  Engine::IRandom* _random = nullptr;
  std::unique_ptr<Engine::SeededRandom> _ownRandom;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
