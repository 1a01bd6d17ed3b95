/*
 * Ties the authored field names to the members of PackManagerSettings, in one table built on the
 * first call and shared by later ones.
 */
#include "services/PackManager/PackManagerSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Managers::PackManager {

const Engine::FieldTable<PackManagerSettings>& PackManagerSettings::Fields() {
  static const Engine::FieldTable<PackManagerSettings> table{
      {"UrlPackServer", &PackManagerSettings::UrlPackServer},
      {"CountPack", &PackManagerSettings::CountPack},
      {"LengthPack", &PackManagerSettings::LengthPack},
  };
  return table;
}

}  // namespace Game::Managers::PackManager
