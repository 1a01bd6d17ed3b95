/*
 * Non-template helpers behind FsmParams, which store object paths for the machine to resolve at
 * its start and read integer arrays.
 */
#include "platform/fsm/FsmAction.h"

#include <nlohmann/json.hpp>

namespace StateMachine {

void AddFsmObjectParam(FsmAction& action, std::string path, std::function<void(FsmAction&, Engine::GameObject*)> set) {
  action._objects.push_back({std::move(path), std::move(set)});
}

std::vector<int> ReadFsmInts(const Engine::FieldReader& fields, std::string_view key) {
  std::vector<int> out;
  const nlohmann::json& value = fields.Raw(key);
  if (!value.is_array()) fields.Fail(key, "expected an array of integers");
  for (const auto& item : value) {
    // Checked per element, so [1, 2.0] is refused rather than rounded.
    if (!item.is_number_integer()) fields.Fail(key, "expected an array of integers");
    out.push_back(item.get<int>());
  }
  return out;
}

}  // namespace StateMachine
