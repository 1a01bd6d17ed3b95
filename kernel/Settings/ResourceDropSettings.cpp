/*
 * Binds the dropped object, both ends of its flight and the replacement icon to their keys. The
 * table is a function-local static, so the returned reference stays usable after the call.
 */
#include "kernel/Settings/ResourceDropSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<ResourceDropSettings>& ResourceDropSettings::Fields() {
  static const Engine::FieldTable<ResourceDropSettings> table(
      {{"ResourceTemplate", &ResourceDropSettings::ResourceTemplate},
       {"StartDropPosition", &ResourceDropSettings::StartDropPosition},
       {"EndDropPosition", &ResourceDropSettings::EndDropPosition},
       {"OverrideIcon", &ResourceDropSettings::OverrideIcon}});
  return table;
}

}  // namespace Game::Entities::Settings
