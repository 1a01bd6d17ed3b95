/*
 * Ties the text keys of a goal marker's settings to the struct's members through one table, built
 * on the first call of Fields and shared by later calls.
 */
#include "kernel/Settings/GoalAttentionSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<GoalAttentionSettings>& GoalAttentionSettings::Fields() {
  // The size is matched by text, so "Big" stands for the enumerator with value 2. The Settings::
  // qualifier is needed because the member ScaleSettings hides the enum of that name here.
  static const Engine::FieldTable<GoalAttentionSettings> table({{"ScaleSettings",
                                                                 &GoalAttentionSettings::ScaleSettings,
                                                                 {{"Normal", Settings::ScaleSettings::Normal},
                                                                  {"Big", Settings::ScaleSettings::Big},
                                                                  {"Biggest", Settings::ScaleSettings::Biggest}}},
                                                                {"Position", &GoalAttentionSettings::Position}});
  return table;
}

}  // namespace Game::Entities::Settings
