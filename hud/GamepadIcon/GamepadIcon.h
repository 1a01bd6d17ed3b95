#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frame/Gamepad/PlayerActionTypes.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/core/Object.h"
#include "platform/di/Subscription.h"
#include "platform/gamepad/DeviceStyle.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Component;
class GameObject;
class ILog;
}  // namespace Engine
namespace UI {
class Button;
class Image;
}  // namespace UI

namespace Game::UI {

class IUIIconLocator;

// One registered glyph: the gamepad action it names and the image that shows it.
struct GamepadIconData {
  Managers::GamepadInputManager::PlayerActionTypes ActionType =
      Managers::GamepadInputManager::PlayerActionTypes::Accept;
  Engine::Handle<Engine::Component> Image;
};

// The glyphs of the gamepad buttons beside the controls a pad can press. It keeps the registered
// glyph images, picks the picture set of the attached pad's family and shows the glyphs only while a
// pad is attached. Registrations last until the player leaves the level's states or a gamepad check
// runs; an image destroyed before then is skipped.
class GamepadIcon {
 public:
  using Action = Managers::GamepadInputManager::PlayerActionTypes;

  GamepadIcon(IUIIconLocator& uiIconLocator, DI::SignalBus& signalBus, Engine::ILog& log);

  // Registers the glyph of a button: the first image on its direct child "ButtonIcon" or below it.
  // A button without one registers nothing.
  void GetGamepadIconImage(::UI::Button& button, Action actionType);
  void GetGamepadIconImage(Engine::GameObject& buttonObject, Action actionType);
  void SetGamepadIcon(GamepadIconData newIcon);
  void UpdateGamepadIcon(const GamepadIconData& icon);

  // The glyph key of `action` with the current family's suffix ("Options_XBOX"; "Options" with none).
  std::string KeyFor(Action action) const;
  // The family suffix of a pad style; false for a style outside the known families.
  static bool SuffixFor(Gamepad::DeviceStyle style, std::string& suffix);

  bool IsGamepadAttached = false;
  const std::string& CurrentDeviceStyle() const { return _currentDeviceStyle; }
  const std::vector<GamepadIconData>& Icons() const { return _gamepadIcons; }
  ::UI::Image* LastFound() const;

 private:
  void OnAttached(Gamepad::DeviceStyle style);
  void OnDisconnected();
  void Refresh();
  void Forget();
  void Request(uint32_t index);
  void SetSuffix(std::string suffix);

  IUIIconLocator& _uiIconLocator;
  Engine::ILog& _log;
  std::vector<GamepadIconData> _gamepadIcons;
  std::string _currentDeviceStyle;
  // The glyph key of every action with the current suffix, made again when the suffix changes.
  std::vector<std::string> _keys;
  // Goes up whenever the registrations are forgotten: an answer for an older list is dropped.
  uint32_t _generation = 0;
  Engine::Handle<Engine::Component> _gamepadIcon;
  bool _reportedUnknownStyle = false;
  Engine::LifetimeGuard _alive;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
