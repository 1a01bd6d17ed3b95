#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <set>
#include <string>

namespace ContentBuilder {

// The balance asset names of a content/balance folder (file names without ".json").
std::set<std::string> BalanceAssetNames(const std::filesystem::path& balanceFolder);

// What the objects of a scene may name: the balance assets of content/balance and the state-machine
// graphs of content/fsm (file names without ".json").
struct ObjectAssets {
  std::set<std::string> Balance;
  std::set<std::string> StateMachines;
};
ObjectAssets ObjectAssetNames(const std::filesystem::path& contentFolder);

// Checks every interactable object of a scene as it is packed. An object whose controller is a
// StateController or derives from one (as the game's component registry has the types, whatever
// their names) needs at least one state on it or below it, its "StartState" must be the index of
// one of them, and every state's "BalanceSettings" must name a balance asset of `assets`; every
// state machine ("Fsm") must name a graph of `assets`. Throws std::runtime_error naming the file,
// the object's path and the field.
void CheckInteractableObjects(const nlohmann::json& scene, const std::filesystem::path& file,
                              const ObjectAssets& assets);

// Checks an interactable object's template (content/prefabs/objects/): its root names, in its
// context, one installer of the objects' family, and carries that installer's controller. Throws
// std::runtime_error naming the file, the root object and the field.
void CheckObjectTemplate(const nlohmann::json& prefab, const std::filesystem::path& file);

}  // namespace ContentBuilder
