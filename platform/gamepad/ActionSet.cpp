/*
 * Joins a gamepad system for its whole lifetime, so that the system's step can pass the active
 * device on to the actions created here.
 */
#include "platform/gamepad/ActionSet.h"

#include "platform/gamepad/GamepadSystem.h"

namespace Gamepad {

ActionSet::ActionSet(GamepadSystem& system) : _system(system) { _system.AddActionSet(*this); }

ActionSet::~ActionSet() { _system.RemoveActionSet(*this); }

GamepadAction& ActionSet::CreateAction(std::string name) {
  // Actions live on the heap, so returned references stay valid when the vector grows.
  _actions.push_back(std::make_unique<GamepadAction>(std::move(name)));
  return *_actions.back();
}

GamepadAction* ActionSet::Find(std::string_view name) const {
  for (const auto& a : _actions)
    if (a->Name() == name) return a.get();
  return nullptr;
}

void ActionSet::Update(const GamepadDevice* device) {
  for (auto& a : _actions) a->Update(device);
}

}  // namespace Gamepad
