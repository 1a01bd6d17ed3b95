/*
 * Binds the single key "Position" to its member in a table that is built once and returned by
 * reference.
 */
#include "kernel/Settings/HammerBonusSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<HammerBonusSettings>& HammerBonusSettings::Fields() {
  static const Engine::FieldTable<HammerBonusSettings> table({{"Position", &HammerBonusSettings::Position}});
  return table;
}

}  // namespace Game::Entities::Settings
