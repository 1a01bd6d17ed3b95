#pragma once
#include <cstdint>
#include <vector>

#include "kernel/Interactable/IBounds.h"
#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"

namespace DI {
class Resolver;
class SignalBus;
}  // namespace DI
namespace Engine {
class World;
}
namespace UI {
class Button;
}
namespace Game::Configuration {
struct GameVersion;
}
namespace Game::Managers::GameManager {
class IGameManager;
}
namespace Game::UI {
class GamepadIcon;
}

namespace Game::UI::RecArrows {

enum class GuideButtonState : int32_t { Off = 0, On = 1 };

// One face of the guide button: the one whose state is current is shown.
struct GuideButton {
  GuideButtonState State = GuideButtonState::Off;
  Engine::Handle<::UI::Button> Button;
};

// The guide's toggle on the level HUD: a tap, or the pad's left bumper in play, shows the guide
// arrows or closes them. Absent from Dalvo builds.
class LevelRecButton final : public Engine::Component,
                             public Context::IInjectable,
                             public Entities::Interactable::Interfaces::IBounds {
 public:
  struct Services {
    DI::SignalBus& Bus;
    const Managers::GameManager::IGameManager& GameManager;
    const Configuration::GameVersion& Version;
    Engine::World& World;
    GamepadIcon* Glyphs = nullptr;
  };

  // The faces are the buttons on the children named "Off" and "On".
  void Construct(DI::Resolver& resolver) override;
  void Construct(const Services& services, std::vector<GuideButton> buttons);
  void OnDestroyed() override;

  // The face shown now, so that a tutorial can make it non-interactive while it explains the guide.
  ::UI::Button* GetButton() const { return _currentButton.Get(); }
  GuideButtonState CurrentState() const { return _currentGuideButtonState; }
  Entities::Interactable::Interfaces::Bounds GetBounds() const override;

 private:
  void OnClick();
  void ShowCurrentButton();

  DI::SignalBus* _signalBus = nullptr;
  const Managers::GameManager::IGameManager* _gameManager = nullptr;
  GuideButtonState _currentGuideButtonState = GuideButtonState::Off;
  std::vector<GuideButton> _buttons;
  Engine::Handle<::UI::Button> _currentButton;
  std::vector<Engine::Subscription> _clicks;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI::RecArrows
