/*
 * Plugs one virtual pad into the given source and turns the gamepad signals on the application's
 * bus into text lines. The device is added in the constructor, so Set works whether or not Listen
 * has succeeded. Listen needs the bus and the button bindings to exist, and the subscriptions it
 * keeps are also what marks the pad as listening.
 */
#include "app/game/HeadlessPad.h"

#include <map>

#include "frame/Gamepad/InputButtonBindings.h"
#include "frame/Input/Signals/GameobjectAvailableSignal.h"
#include "frame/Input/Signals/GamepadDisconnectSignal.h"
#include "frame/Input/Signals/GamepadIsAtachedSignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/gamepad/GamepadAction.h"
#include "platform/gamepad/VirtualGamepadSource.h"

namespace Game {

namespace {

const char* StyleName(Gamepad::DeviceStyle style) {
  switch (style) {
    case Gamepad::DeviceStyle::Xbox: return "Xbox";
    case Gamepad::DeviceStyle::PlayStation: return "PlayStation";
    case Gamepad::DeviceStyle::Nintendo: return "Nintendo";
    case Gamepad::DeviceStyle::Unknown: return "unknown";
  }
  // Reached only by a value outside the enumerators listed above.
  return "unknown";
}

}  // namespace

HeadlessPad::HeadlessPad(Gamepad::VirtualGamepadSource& source, Output output)
    : _source(source), _device(source.AddDevice(Gamepad::DeviceStyle::Xbox, "Headless pad")), _output(std::move(output)) {}

// The checks come before the first subscription, so a false return leaves nothing behind and the
// call can be repeated later. After a true return, check IsListening first: another call would
// subscribe again and print each line twice.
bool HeadlessPad::Listen(DI::Container& application) {
  namespace S = Managers::InputManager::Signals;
  auto* bus = application.TryResolve<DI::SignalBus>();
  auto* bindings = application.TryResolve<Managers::GamepadInputManager::InputButtonBindings>();
  if (!bus || !bindings || !bus->IsDeclared<S::GamepadIsAtachedSignal>()) return false;
  std::map<Managers::GamepadInputManager::PlayerActionTypes, std::string> names;
  // The handler for pressed keys keeps its own copy of this map, since the local one is gone when
  // the signal fires.
  for (const auto& [type, action] : bindings->AllActions()) names[type] = action->Name();
  _subscriptions.push_back(bus->Subscribe<S::GamepadIsAtachedSignal>([this](const S::GamepadIsAtachedSignal& s) {
    _output(std::string("gamepad: attached (") + StyleName(s.DeviceType) + ")");
  }));
  _subscriptions.push_back(bus->Subscribe<S::GamepadDisconnectSignal>([this] { _output("gamepad: disconnected"); }));
  _subscriptions.push_back(bus->Subscribe<S::InputKeyDownSignal>([this, names](const S::InputKeyDownSignal& s) {
    auto name = names.find(s.ActionType);
    _output("gamepad: " + (name == names.end() ? std::string("an unbound action") : name->second) + " pressed" +
            (s.IsSomeWindowOpen ? " (a window is open)" : ""));
  }));
  _subscriptions.push_back(bus->Subscribe<S::GameobjectAvailableSignal>([this](const S::GameobjectAvailableSignal& s) {
    // The target can resolve to null, which is printed as focus on "nothing".
    auto* focus = s.Target.Get();
    _output("gamepad: focus on " + (focus ? focus->Name() : std::string("nothing")));
  }));
  return true;
}

void HeadlessPad::Set(Gamepad::Control control, bool pressed) { _source.SetControl(_device, control, pressed); }

}  // namespace Game
