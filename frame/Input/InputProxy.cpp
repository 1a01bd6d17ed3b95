/*
 * Maps the authored name "Target" to the proxy's object reference, in a table built on the first
 * call.
 */
#include "frame/Input/InputProxy.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace Game::Managers::InputManager {

const Engine::FieldTable<InputProxy>& InputProxy::Fields() {
  static const Engine::FieldTable<InputProxy> table{{"Target", &InputProxy::Target}};
  return table;
}

}  // namespace Game::Managers::InputManager
