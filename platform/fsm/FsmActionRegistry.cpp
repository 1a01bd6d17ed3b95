/*
 * Builds actions from their authored type name and JSON parameters. Make finds the type, checks
 * the authored keys against its list, then constructs the action and lets the type's reader fill
 * it.
 */
#include "platform/fsm/FsmActionRegistry.h"

#include <nlohmann/json.hpp>

#include "platform/core/SceneDataError.h"
#include "platform/fsm/FsmGraph.h"

namespace StateMachine {

const std::vector<FsmParamInfo>* FsmActionRegistry::ParamsOf(std::string_view name) const {
  auto it = _types.find(name);
  return it == _types.end() ? nullptr : &it->second.Params;
}

std::unique_ptr<FsmAction> FsmActionRegistry::Make(std::string_view name, const nlohmann::json& params,
                                                   const std::string& where) const {
  auto it = _types.find(name);
  if (it == _types.end()) throw FsmGraphError(where + ": unknown action \"" + std::string(name) + "\"");
  const Type& type = it->second;
  if (params.is_object())
    for (const auto& [key, value] : params.items()) {
      // The reader asks only for keys it knows, so without this check a misspelled key would go
      // unnoticed and leave the default in place.
      bool known = false;
      for (const FsmParamInfo& param : type.Params) known = known || param.Key == key;
      if (!known)
        throw FsmGraphError(where + " parameter \"" + key + "\": no parameter of the action \"" + std::string(name) + "\"");
    }
  std::unique_ptr<FsmAction> action = type.Make();
  action->_typeName = it->first;
  try {
    type.Read(*action, Engine::FieldReader(params, where, nullptr, nullptr));
  } catch (const Engine::SceneDataError& e) {
    // Rethrown as a graph error, so callers handle one exception type for every refusal made here.
    throw FsmGraphError(e.what());
  }
  return action;
}

}  // namespace StateMachine
