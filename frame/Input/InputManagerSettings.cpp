/*
 * Ties the two authored radius names to their settings members, in one table built on the first
 * call and shared afterwards.
 */
#include "frame/Input/InputManagerSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Managers::InputManager {

const Engine::FieldTable<InputManagerSettings>& InputManagerSettings::Fields() {
  static const Engine::FieldTable<InputManagerSettings> table{
      {"RaycastRadius", &InputManagerSettings::RaycastRadius},
      {"RaycastDropRadius", &InputManagerSettings::RaycastDropRadius},
  };
  return table;
}

}  // namespace Game::Managers::InputManager
