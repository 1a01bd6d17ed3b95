#include "hud/GamepadIcon/GamepadIcon.h"

#include <fmt/format.h>

#include "frame/Input/Signals/CheckGamepadSignal.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game::UI {

namespace {

namespace InputSignals = Managers::InputManager::Signals;
using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;

const char* ActionName(PlayerActionTypes action) {
  switch (action) {
    case PlayerActionTypes::Accept: return "Accept";
    case PlayerActionTypes::Square: return "Square";
    case PlayerActionTypes::LeftBumper: return "LeftBumper";
    case PlayerActionTypes::LeftTrigger: return "LeftTrigger";
    case PlayerActionTypes::RightBumper: return "RightBumper";
    case PlayerActionTypes::RightTrigger: return "RightTrigger";
    case PlayerActionTypes::Triangle: return "Triangle";
    case PlayerActionTypes::Down: return "Down";
    case PlayerActionTypes::Left: return "Left";
    case PlayerActionTypes::Reject: return "Reject";
    case PlayerActionTypes::Right: return "Right";
    case PlayerActionTypes::Up: return "Up";
    case PlayerActionTypes::Options: return "Options";
  }
  throw std::logic_error("Code should not be reached");
}

::UI::Image* ImageOf(const GamepadIconData& icon) { return static_cast<::UI::Image*>(icon.Image.Get()); }

}  // namespace

GamepadIcon::GamepadIcon(IUIIconLocator& uiIconLocator, DI::SignalBus& signalBus, Engine::ILog& log)
    : _uiIconLocator(uiIconLocator), _log(log) {
  _subscriptions.push_back(signalBus.Subscribe<InputSignals::GamepadIsAtachedSignal>(
      [this](const InputSignals::GamepadIsAtachedSignal& s) { OnAttached(s.DeviceType); }));
  _subscriptions.push_back(signalBus.Subscribe<InputSignals::GamepadDisconnectSignal>([this] { OnDisconnected(); }));
  _subscriptions.push_back(signalBus.Subscribe<InputSignals::CheckGamepadSignal>([this] { _gamepadIcons.clear(); }));
  _subscriptions.push_back(signalBus.Subscribe<Managers::GameManager::Signals::GameStateChangedSignal>(
      [this](const Managers::GameManager::Signals::GameStateChangedSignal& s) {
        if (s.NewGameState != GameState::PreGameplay && s.NewGameState != GameState::Gameplay) _gamepadIcons.clear();
      }));
}

std::string GamepadIcon::KeyFor(Action action) const { return ActionName(action) + _currentDeviceStyle; }

bool GamepadIcon::SuffixFor(Gamepad::DeviceStyle style, std::string& suffix) {
  switch (style) {
    case Gamepad::DeviceStyle::Unknown:  // a pad that does not say what it is shows the Xbox set
    case Gamepad::DeviceStyle::Xbox: suffix = "_XBOX"; return true;
    case Gamepad::DeviceStyle::PlayStation: suffix = "_PS"; return true;
    case Gamepad::DeviceStyle::Nintendo: suffix = "_NINTENDO"; return true;
  }
  return false;
}

::UI::Image* GamepadIcon::LastFound() const { return static_cast<::UI::Image*>(_gamepadIcon.Get()); }

void GamepadIcon::GetGamepadIconImage(::UI::Button& button, Action actionType) {
  GetGamepadIconImage(button.GetGameObject(), actionType);
}

void GamepadIcon::GetGamepadIconImage(Engine::GameObject& buttonObject, Action actionType) {
  ::UI::Image* found = nullptr;
  for (Engine::GameObject* child : buttonObject.Children())
    if (child->Name() == "ButtonIcon") {
      found = child->GetInChildren<::UI::Image>(true);
      break;
    }
  _gamepadIcon = Engine::Handle<Engine::Component>(found);
  if (found) SetGamepadIcon({actionType, Engine::Handle<Engine::Component>(found)});
}

void GamepadIcon::SetGamepadIcon(GamepadIconData newIcon) {
  UpdateGamepadIcon(newIcon);
  _gamepadIcons.push_back(newIcon);
  if (auto* image = ImageOf(newIcon)) image->SetEnabled(IsGamepadAttached);
}

void GamepadIcon::UpdateGamepadIcon(const GamepadIconData& icon) {
  Engine::Handle<Engine::Component> held = icon.Image;
  _uiIconLocator.GetGamepadIconAsync(KeyFor(icon.ActionType),
                                     [held, alive = _alive.Token()](std::shared_ptr<const Render::Sprite> sprite) {
                                       if (!alive.IsAlive()) return;
                                       if (auto* image = static_cast<::UI::Image*>(held.Get()))
                                         image->SetSprite(std::move(sprite));
                                     });
}

void GamepadIcon::OnAttached(Gamepad::DeviceStyle style) {
  IsGamepadAttached = true;
  std::string suffix;
  if (SuffixFor(style, suffix)) {
    _currentDeviceStyle = suffix;
  } else {
    // A family we draw no glyphs for: the pad works, its glyphs are the bare action pictures.
    if (!_reportedUnknownStyle)
      _log.Warning(fmt::format("GamepadIcon: device style {0} is out of range; the bare glyphs are shown",
                               static_cast<int>(style)));
    _reportedUnknownStyle = true;
    _currentDeviceStyle.clear();
  }
  Refresh();
}

void GamepadIcon::OnDisconnected() {
  IsGamepadAttached = false;
  Refresh();
}

void GamepadIcon::Refresh() {
  for (const GamepadIconData& icon : _gamepadIcons) {
    ::UI::Image* image = ImageOf(icon);
    if (!image) continue;
    image->SetEnabled(IsGamepadAttached);
    if (IsGamepadAttached) UpdateGamepadIcon(icon);
  }
}

}  // namespace Game::UI
