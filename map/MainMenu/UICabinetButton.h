#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
template <typename T>
class FieldTable;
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
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::UI {
class GamepadIcon;
}

namespace Game::UI::MainMenu {

// The menu's way into the collection cabinet: a tap, or the pad's Triangle while no window is open.
class UICabinetButton final : public Engine::Component, public Context::IInjectable {
 public:
  static constexpr const char* CaptionKey = "ui.mainmenu.cabinetbutton";

  // Authored as "_сabinetButton" and "_сabinetText": in the scene data the letter after the
  // underscore is the Cyrillic es.
  Engine::Handle<::UI::Button> CabinetButton;
  Engine::Handle<::UI::Text> CabinetText;
  static const Engine::FieldTable<UICabinetButton>& Fields();

  void Construct(DI::Resolver& resolver) override;
  // The gamepad glyphs may be absent.
  void Construct(Localization::LocalizationSystem& localizationSystem, Managers::GameManager::IGameManager& gameManager,
                 Managers::SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus, GamepadIcon* gamepadIcon);
  void OnDestroyed() override;

  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);
  void OnCabinetButton();
  void OnLocalize();

 private:
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::MainMenu
