/*
 * Binds a state's effect templates, their offset and the pause length to authored names, and
 * offers a check that a template has something to play, made by walking its object tree.
 */
#include "kernel/Settings/FXSettings.h"

#include "platform/core/FieldTable.h"
#include "platform/core/SceneData.h"

namespace Game::Entities::Settings {

namespace {
// Searches depth first and stops at the first particle system found; an object with no components
// and no children gives false.
bool CarriesParticles(const Engine::ObjectData& object) {
  for (const auto& component : object.Components)
    if (component.Type == "ParticleSystem") return true;
  for (const auto& child : object.Children)
    if (CarriesParticles(child)) return true;
  return false;
}
}  // namespace

bool FXSettings::CheckTemplateHasFXPlayable(const Engine::Prefab& effectTemplate) {
  // The empty test has to come first, because the right side dereferences the template.
  return !effectTemplate || CarriesParticles(effectTemplate->Root);
}

const Engine::FieldTable<FXSettings>& FXSettings::Fields() {
  static const Engine::FieldTable<FXSettings> table({{"Position", &FXSettings::Position},
                                                     {"OnFinished", &FXSettings::OnFinished},
                                                     {"OnStarted", &FXSettings::OnStarted},
                                                     {"OnProcessed", &FXSettings::OnProcessed},
                                                     {"OnBonusApplyed", &FXSettings::OnBonusApplyed},
                                                     {"PauseEffect", &FXSettings::PauseEffect}});
  return table;
}

}  // namespace Game::Entities::Settings
