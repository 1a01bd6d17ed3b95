#pragma once
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fsm/FsmAction.h"

namespace StateMachine {

// One parameter of a registered action type, as content checks see it.
struct FsmParamInfo {
  std::string_view Key;
  FsmParamKind Kind;
  std::vector<std::string_view> EnumNames;
};

// The action types authored states may name. An action type A is default-constructible, derives
// from FsmAction and lists its parameters in `static const FsmParams<A>& Params()`.
class FsmActionRegistry {
 public:
  template <typename A>
  void Register(std::string name) {
    Type type;
    type.Make = [] { return std::unique_ptr<FsmAction>(new A()); };
    type.Read = [](FsmAction& action, const Engine::FieldReader& fields) {
      A::Params().Read(static_cast<A&>(action), fields);
    };
    for (const auto& param : A::Params().Items()) type.Params.push_back({param.Key(), param.Kind(), param.EnumNames()});
    _types[std::move(name)] = std::move(type);
  }

  bool Has(std::string_view name) const { return _types.find(name) != _types.end(); }
  // The parameters of a registered type; null for an unknown one.
  const std::vector<FsmParamInfo>* ParamsOf(std::string_view name) const;

  // A new action of the named type with its authored parameters read. Throws FsmGraphError for an
  // unknown type, an unknown parameter or a bad value; `where` opens the message (graph, state, action).
  std::unique_ptr<FsmAction> Make(std::string_view name, const nlohmann::json& params, const std::string& where) const;

 private:
  struct Type {
    std::function<std::unique_ptr<FsmAction>()> Make;
    std::function<void(FsmAction&, const Engine::FieldReader&)> Read;
    std::vector<FsmParamInfo> Params;
  };
  std::map<std::string, Type, std::less<>> _types;
};

}  // namespace StateMachine
