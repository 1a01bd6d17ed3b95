/*
 * Loads graphs by name from the packaged data and caches them, so machines with the same name
 * share one immutable graph.
 */
#include "platform/fsm/FsmLibrary.h"

#include <nlohmann/json.hpp>

#include "platform/core/PackagedData.h"
#include "platform/fsm/FsmGraph.h"

namespace StateMachine {

std::shared_ptr<const FsmGraph> FsmLibrary::Load(const std::string& name) {
  if (auto found = _graphs.find(name); found != _graphs.end()) return found->second;
  const std::string path = std::string(Folder) + "/" + name + ".json";
  auto text = _data.ReadText(path);
  if (!text) throw FsmGraphError(path + ": no such state machine");
  // With exceptions off, malformed text yields a discarded value instead of a throw.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) throw FsmGraphError(path + ": not JSON");
  auto graph = std::make_shared<const FsmGraph>(ParseFsmGraph(json, name, path));
  // Reached only after a successful parse, so failures are not cached.
  _graphs.emplace(name, graph);
  return graph;
}

}  // namespace StateMachine
