#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class FieldReader;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::UI {
class GamepadIcon;
}

namespace Game::UI::MainMenu {

// The puzzle screen's way back to the map: a click, or Reject with no window open.
class UIPuzzleExitButton : public Engine::Component, public Context::IInjectable {
 public:
  // Authored: the caption and the button (none: the button on this object).
  Engine::Handle<::UI::Text> _buttonText;
  Engine::Handle<::UI::Button> _button;

  static void Load(UIPuzzleExitButton& button, const Engine::FieldReader& fields);
  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::GameManager::IGameManager& gameManager, DI::SignalBus& signalBus,
                 Localization::LocalizationSystem& localizationSystem, ::UI::Text* buttonText, ::UI::Button* button,
                 GamepadIcon* gamepadIcon);
  void OnDestroyed() override;

  virtual void OnButtonClick();
  void OnLocalize();

 private:
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::MainMenu
