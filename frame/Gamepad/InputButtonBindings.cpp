/*
 * Builds the game's action set with its default controls and keeps a table from action type to
 * action. CreateWithDefaultBindings fills the base set and the table together, and Get searches
 * that table.
 */
#include "frame/Gamepad/InputButtonBindings.h"

#include <initializer_list>
#include <stdexcept>

namespace Game::Managers::GamepadInputManager {

using Gamepad::Control;

std::unique_ptr<InputButtonBindings> InputButtonBindings::CreateWithDefaultBindings(Gamepad::GamepadSystem& system) {
  auto bindings = std::make_unique<InputButtonBindings>(system);
  auto add = [&](const char* name, PlayerActionTypes type, std::initializer_list<Control> controls) {
    // The address of the action goes into the table, so it has to stay put while later actions are
    // created.
    auto& action = bindings->CreateAction(name);
    for (auto c : controls) action.AddDefaultBinding(c);
    bindings->_allActions.emplace_back(type, &action);
  };
  add("Reject", PlayerActionTypes::Reject, {Control::FaceButton2});
  add("Accept", PlayerActionTypes::Accept, {Control::FaceButton1});
  add("Left", PlayerActionTypes::Left, {Control::DPadLeft, Control::LeftStickLeft});
  add("Right", PlayerActionTypes::Right, {Control::DPadRight, Control::LeftStickRight});
  add("Up", PlayerActionTypes::Up, {Control::DPadUp, Control::LeftStickUp});
  add("Down", PlayerActionTypes::Down, {Control::DPadDown, Control::LeftStickDown});
  add("LeftBumper", PlayerActionTypes::LeftBumper, {Control::LeftBumper});
  add("RightBumper", PlayerActionTypes::RightBumper, {Control::RightBumper});
  add("Square", PlayerActionTypes::Square, {Control::FaceButton3});
  add("Triangle", PlayerActionTypes::Triangle, {Control::FaceButton4});
  add("LeftTrigger", PlayerActionTypes::LeftTrigger, {Control::LeftTrigger});
  add("RightTrigger", PlayerActionTypes::RightTrigger, {Control::RightTrigger});
  add("Options", PlayerActionTypes::Options, {Control::Start, Control::Back});
  return bindings;
}

Gamepad::GamepadAction& InputButtonBindings::Get(PlayerActionTypes type) const {
  // A table position is not the enum's number: Accept is 0 but sits second, so types are compared
  // rather than used as an index.
  for (auto& [t, action] : _allActions)
    if (t == type) return *action;
  // The inherited constructor leaves the table empty, so a set made without
  // CreateWithDefaultBindings ends here for each type.
  throw std::out_of_range("Code should not be reached");
}

}  // namespace Game::Managers::GamepadInputManager
