#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace ContentBuilder {

class ExpandedContent;

// A worker template as the worker's installer composes it: "WorkerInstaller" (or a worker kind's
// installer) among the installers of the root's context, the kind's facade on the root ("WorkerFacade",
// "AdditionalWorkerFacade"), and its view on the root or below it ("WorkerView", "AdditionalWorkerView",
// "CloudView", "DinosaurHungryView") with the children "up_right", "down_right" and "down" (the
// cloud's only "down"). Throws std::runtime_error naming `file`, the object's path and what is missing.
void CheckWorkerTemplate(const nlohmann::json& prefab, const std::string& file);

// Every template in the "WorkerTemplates" of a scene's WorkerManagerInstaller is a file under
// the content folder and a worker template as above. A scene without that installer or setting passes.
// Throws naming `file`, the entry and the fault.
void CheckWorkerTemplateList(const nlohmann::json& scene, const std::filesystem::path& file,
                             ExpandedContent& content);

}  // namespace ContentBuilder
