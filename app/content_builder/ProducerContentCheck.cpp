/*
 * Refuses a scene in which a timed producer has a cycle that is not above 0. CheckTimedProducers
 * starts CheckObject on each root object, which tests the object's own components and then calls
 * itself for the children, handing down the path used in the message. IsTimedProducer decides
 * which components count and is open to other code as well. Balance records are read from disk for
 * each producer found.
 */
#include "app/content_builder/ProducerContentCheck.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace ContentBuilder {

namespace {

constexpr std::array<std::string_view, 4> TimedProducers = {"ResourceProviderState", "ResourceTapProviderState",
                                                            "EnemySpawnState", "HandSpawnState"};

void CheckObject(const nlohmann::json& object, const std::string& parentPath, const fs::path& file,
                 const fs::path& balanceFolder) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", std::string());
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const auto& component : *components) {
      if (!component.is_object() || !IsTimedProducer(component.value("type", std::string()))) continue;
      const auto fields = component.find("fields");
      const auto balance = fields != component.end() && fields->is_object() ? fields->find("BalanceSettings")
                                                                            : component.end();
      // The order of the tests matters: without a "fields" object, `balance` is an iterator of the
      // component, and comparing it with fields->end() would mix iterators of two values.
      if (fields == component.end() || !fields->is_object() || balance == fields->end() || !balance->is_string())
        continue;  // no balance at all: the objects' check refuses an interactable state without one
      const fs::path asset = balanceFolder / (balance->get<std::string>() + ".json");
      std::ifstream in(asset);
      // A balance file that does not open is passed over here.
      if (!in) continue;
      // Broken JSON gives a discarded value instead of a throw. It then counts as a cycle of 0 and
      // is refused, as is a FloatParam0 that is missing or not a number; 2.5 passes.
      const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
      const auto cycle = record.is_object() ? record.find("FloatParam0") : record.end();
      const double seconds = cycle != record.end() && cycle->is_number() ? cycle->get<double>() : 0.0;
      if (!(seconds > 0))
        throw std::runtime_error(file.string() + ": object \"" + path + "\" (" + component.value("type", "") +
                                 ") field \"BalanceSettings\": the cycle of a timed producer (FloatParam0 of " +
                                 balance->get<std::string>() + ") must be above 0 seconds");
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) CheckObject(child, path, file, balanceFolder);
}

}  // namespace

// Compares whole type names, so a type that merely contains a listed name is no timed producer.
bool IsTimedProducer(const std::string& componentType) {
  for (std::string_view type : TimedProducers)
    if (componentType == type) return true;
  return false;
}

void CheckTimedProducers(const nlohmann::json& scene, const fs::path& file, const fs::path& balanceFolder) {
  // A scene that is no object, or has no "objects" list, passes.
  if (!scene.is_object()) return;
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
    for (const auto& object : *objects) CheckObject(object, "", file, balanceFolder);
}

}  // namespace ContentBuilder
