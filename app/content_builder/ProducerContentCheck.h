#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace ContentBuilder {

// Every timed producer of a scene (a producer, a tap spot, an enemy or a hand spawner) names a
// balance asset whose FloatParam0, its cycle in seconds, is above 0: a cycle of 0 or less would yield
// or throw out something every frame. An asset missing from `balanceFolder` is left to the objects'
// check. Throws std::runtime_error naming `file`, the object's path and the field.
void CheckTimedProducers(const nlohmann::json& scene, const std::filesystem::path& file,
                         const std::filesystem::path& balanceFolder);

// The component types of the timed producers.
bool IsTimedProducer(const std::string& componentType);

}  // namespace ContentBuilder
