#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/fsm/FsmActionRegistry.h"

namespace Engine {
class IPackagedData;
}

namespace StateMachine {

struct FsmGraph;

// The authored graphs, read from the packaged data ("fsm/<name>.json") the first time a machine asks
// for one and shared from then on.
class FsmLibrary {
 public:
  static constexpr const char* Folder = "fsm";

  explicit FsmLibrary(const Engine::IPackagedData& data) : _data(data) {}

  // The graph of that name. Throws FsmGraphError naming the file when it is missing or refused.
  std::shared_ptr<const FsmGraph> Load(const std::string& name);
  // The action types the graphs' states may name; the game registers its own before scenes load.
  FsmActionRegistry& Actions() { return _actions; }
  const FsmActionRegistry& Actions() const { return _actions; }

 private:
  const Engine::IPackagedData& _data;
  std::map<std::string, std::shared_ptr<const FsmGraph>> _graphs;
  FsmActionRegistry _actions;
};

}  // namespace StateMachine
