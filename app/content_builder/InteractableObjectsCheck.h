#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <set>
#include <string>

namespace ContentBuilder {

// The balance asset names of a content/balance folder (file names without ".json").
std::set<std::string> BalanceAssetNames(const std::filesystem::path& balanceFolder);

// Checks every interactable object of a scene as it is packed: an object with a StateController
// needs at least one state on it or below it, its "StartState" must be the index of one of them, and
// every state's "BalanceSettings" must name an asset of `balanceAssets`. Throws std::runtime_error
// naming the file, the object's path and the field.
void CheckInteractableObjects(const nlohmann::json& scene, const std::filesystem::path& file,
                              const std::set<std::string>& balanceAssets);

// Checks an interactable object's template (content/prefabs/objects/): its root names, in its
// context, one installer of the objects' family, and carries that installer's controller. Throws
// std::runtime_error naming the file, the root object and the field.
void CheckObjectTemplate(const nlohmann::json& prefab, const std::filesystem::path& file);

}  // namespace ContentBuilder
