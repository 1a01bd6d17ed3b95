#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::Cabinet {
class CabinetManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::UI {
class GamepadIcon;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::CabinetConfirmWindow {

// Asks whether to open a cabinet item for its stars: the item's name, the question and the price.
// Yes opens it when the stars still cover the price (and does nothing when they no longer do), No
// closes. The pad's accept and reject keys act as soon as the window is active, fades included.
class CabinetConfirmWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr const char* LocalKitPreffix = "ui.window.cabinet.";
  static constexpr const char* ItemPrefix = "ui.cabinet.item.";

  struct Collaborators {
    WindowManager& Windows;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    GamepadIcon* Glyphs;
    Managers::Cabinet::CabinetManager& Cabinet;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
  };

  CabinetConfirmWindow();
  ~CabinetConfirmWindow() override;
  // Its template's parts: "Panel/Header", "Panel/Info", "Panel/Price", "Panel/NoButton" and
  // "Panel/YesButton" (their glyphs on the child "ButtonIcon").
  void Construct(const Collaborators& c);
  // Hidden from here on.
  void Initialize() override;

  // [0] the item's id, [1] its price; the window keeps the text form of both. Without them it
  // throws, naming the window.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Localize();

  void OnYesClick();
  void OnNoClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  const std::optional<std::string>& CurrentItem() const { return _currentItem; }
  const std::string& CurrentPrice() const { return _currentPrice; }
  ::UI::Text& Header() const { return *_header; }
  ::UI::Text& Info() const { return *_info; }
  ::UI::Text& Price() const { return *_price; }
  ::UI::Button& NoButton() const { return *_noButton; }
  ::UI::Button& YesButton() const { return *_yesButton; }

 private:
  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  Managers::Cabinet::CabinetManager* _cabinetManager = nullptr;
  ::UI::Text* _header = nullptr;
  ::UI::Text* _info = nullptr;
  ::UI::Text* _price = nullptr;
  ::UI::Button* _noButton = nullptr;
  ::UI::Button* _yesButton = nullptr;
  std::optional<std::string> _currentItem;
  std::string _currentPrice;
  DI::Subscription _localizationChanged;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::CabinetConfirmWindow
