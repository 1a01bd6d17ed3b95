#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Analytics {
class IGameAnalyticsGroup;
}
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::Managers::PackManager {
class PackManager;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class GamepadIcon;
}

namespace Game::UI::Buttons {

// The map's play button: starts the stored current level when a pack on the device holds it (and
// says nothing otherwise), or, on a further profile's first play, that profile's comics first. It
// sits on the button's own object; its caption is the child "Text".
class UIPlayButton final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void OnDestroyed() override;

  void OnLocalize();
  void OnPlayButton() { StartLevel(); }
  void StartLevel();
  void ToggleButton(bool flag);
  void ActiveButton();
  void DeactiveButton();

  ::UI::Text* LevelText() const { return _levelText; }

 private:
  ::UI::Button* _playButton = nullptr;
  ::UI::Text* _levelText = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Managers::PackManager::PackManager* _packManager = nullptr;
  Analytics::IGameAnalyticsGroup* _gameAnalyticsGroup = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::Buttons
