/*
 * Keeps a list of registered glyph images and asks the icon locator for the sprite that matches
 * each action and the attached pad's family. Attaching a pad sets the key suffix, then Refresh
 * enables the images and requests their sprites again; disconnecting only hides them. Sprites may
 * arrive later, so an answer names its registration by index and list generation. Anything that
 * removes or reorders registrations must therefore raise the generation too.
 */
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
  // Reached only by a number that names no action. SetSuffix walks the numbers from 0 to Options,
  // so a gap in the enum would throw from the constructor.
  throw std::logic_error("Code should not be reached");
}

::UI::Image* ImageOf(const GamepadIconData& icon) { return static_cast<::UI::Image*>(icon.Image.Get()); }

}  // namespace

GamepadIcon::GamepadIcon(IUIIconLocator& uiIconLocator, DI::SignalBus& signalBus, Engine::ILog& log)
    : _uiIconLocator(uiIconLocator), _log(log) {
  // The key table must exist before a registration or a signal can lead to a request.
  SetSuffix("");
  _subscriptions.push_back(signalBus.Subscribe<InputSignals::GamepadIsAtachedSignal>(
      [this](const InputSignals::GamepadIsAtachedSignal& s) { OnAttached(s.DeviceType); }));
  _subscriptions.push_back(signalBus.Subscribe<InputSignals::GamepadDisconnectSignal>([this] { OnDisconnected(); }));
  _subscriptions.push_back(signalBus.Subscribe<InputSignals::CheckGamepadSignal>([this] { Forget(); }));
  _subscriptions.push_back(signalBus.Subscribe<Managers::GameManager::Signals::GameStateChangedSignal>(
      [this](const Managers::GameManager::Signals::GameStateChangedSignal& s) {
        // Moving between PreGameplay and Gameplay keeps the registrations, so glyphs set up during
        // the briefing carry over into play.
        if (s.NewGameState != GameState::PreGameplay && s.NewGameState != GameState::Gameplay) Forget();
      }));
}

std::string GamepadIcon::KeyFor(Action action) const { return ActionName(action) + _currentDeviceStyle; }

void GamepadIcon::SetSuffix(std::string suffix) {
  // The first call builds the table whatever the suffix, as _keys is still empty; later calls with
  // the same suffix skip the work.
  if (!_keys.empty() && suffix == _currentDeviceStyle) return;
  _currentDeviceStyle = std::move(suffix);
  _keys.clear();
  // Each key sits at its action's own number, which is how Request looks it up, so Options has to
  // stay the highest-numbered action.
  for (int action = 0; action <= static_cast<int>(Action::Options); ++action)
    _keys.push_back(KeyFor(static_cast<Action>(action)));
}

void GamepadIcon::Forget() {
  _gamepadIcons.clear();
  // Clearing the list alone would not be enough: new registrations reuse the same indexes, and a
  // late answer would land on the wrong image.
  ++_generation;
}

bool GamepadIcon::SuffixFor(Gamepad::DeviceStyle style, std::string& suffix) {
  switch (style) {
    case Gamepad::DeviceStyle::Unknown:  // a pad that does not say what it is shows the Xbox set
    case Gamepad::DeviceStyle::Xbox: suffix = "_XBOX"; return true;
    case Gamepad::DeviceStyle::PlayStation: suffix = "_PS"; return true;
    case Gamepad::DeviceStyle::Nintendo: suffix = "_NINTENDO"; return true;
  }
  // A number outside the enum ends here and leaves suffix untouched; OnAttached then picks the
  // fallback.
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
      // The search ends at the first child with this name, even if it holds no image.
      found = child->GetInChildren<::UI::Image>(true);
      break;
    }
  // Stored on a miss too, so LastFound reports the latest lookup and not an earlier success.
  _gamepadIcon = Engine::Handle<Engine::Component>(found);
  if (found) SetGamepadIcon({actionType, Engine::Handle<Engine::Component>(found)});
}

void GamepadIcon::SetGamepadIcon(GamepadIconData newIcon) {
  _gamepadIcons.push_back(newIcon);
  // The entry is added before the request because the locator may answer at once, and the callback
  // needs the index to be valid. The sprite is requested even with no pad attached; the image just
  // stays disabled.
  Request(static_cast<uint32_t>(_gamepadIcons.size() - 1));
  if (auto* image = ImageOf(newIcon)) image->SetEnabled(IsGamepadAttached);
}

void GamepadIcon::UpdateGamepadIcon(const GamepadIconData& icon) {
  // Entries are matched by address, so only a reference into this list, such as one from Icons(),
  // takes the indexed path. A copy falls through to the request below.
  for (uint32_t i = 0; i < _gamepadIcons.size(); ++i)
    if (&_gamepadIcons[i] == &icon) return Request(i);
  // With no index to name, the callback carries the image handle itself. It is not tied to the
  // generation, so Forget does not cancel it; the alive token covers the end of this service.
  Engine::Handle<Engine::Component> held = icon.Image;
  _uiIconLocator.GetGamepadIconAsync(_keys[static_cast<size_t>(icon.ActionType)],
                                     [held, alive = _alive.Token()](std::shared_ptr<const Render::Sprite> sprite) {
                                       if (!alive.IsAlive()) return;
                                       if (auto* image = static_cast<::UI::Image*>(held.Get()))
                                         image->SetSprite(std::move(sprite));
                                     });
}

void GamepadIcon::Request(uint32_t index) {
  // The answer names the registration by its place and the list's generation, small enough to ride
  // in the callback without an allocation. The locator answers at once or when its atlas arrives,
  // and it lives in the scope that made this service before it, so it never calls back a dead one.
  const uint32_t generation = _generation;
  _uiIconLocator.GetGamepadIconAsync(_keys[static_cast<size_t>(_gamepadIcons[index].ActionType)],
                                     [this, index, generation](std::shared_ptr<const Render::Sprite> sprite) {
                                       // An answer asked for in generation 4 is dropped once
                                       // Forget has made it 5, even if the new list has an entry
                                       // at that index.
                                       if (generation != _generation || index >= _gamepadIcons.size()) return;
                                       if (auto* image = ImageOf(_gamepadIcons[index])) image->SetSprite(std::move(sprite));
                                     });
}

void GamepadIcon::OnAttached(Gamepad::DeviceStyle style) {
  // The flag and the suffix are both set before Refresh, which reads the flag and requests sprites
  // by the rebuilt keys.
  IsGamepadAttached = true;
  std::string suffix;
  if (SuffixFor(style, suffix)) {
    SetSuffix(std::move(suffix));
  } else {
    // A family we draw no glyphs for: the pad works, its glyphs are the bare action pictures.
    if (!_reportedUnknownStyle)
      _log.Warning(fmt::format("GamepadIcon: device style {0} is out of range; the bare glyphs are shown",
                               static_cast<int>(style)));
    // The flag is not reset, so the warning is logged once in the life of this service, however
    // often such a pad is attached.
    _reportedUnknownStyle = true;
    SetSuffix("");
  }
  Refresh();
}

void GamepadIcon::OnDisconnected() {
  // Registrations and suffix are kept, so the next attach can bring the same glyphs back.
  IsGamepadAttached = false;
  Refresh();
}

void GamepadIcon::Refresh() {
  for (uint32_t i = 0; i < _gamepadIcons.size(); ++i) {
    ::UI::Image* image = ImageOf(_gamepadIcons[i]);
    // Entries of destroyed images are skipped but not erased, since erasing would shift the
    // indexes that pending answers refer to.
    if (!image) continue;
    image->SetEnabled(IsGamepadAttached);
    if (IsGamepadAttached) Request(i);
  }
}

}  // namespace Game::UI
