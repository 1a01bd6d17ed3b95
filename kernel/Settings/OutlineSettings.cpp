/*
 * Binds the outline's offset, scale and line width to their keys in a table built once and shared
 * by later calls.
 */
#include "kernel/Settings/OutlineSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

const Engine::FieldTable<OutlineSettings>& OutlineSettings::Fields() {
  using Effects::EOutlineThickness;
  // Thickness is matched by text: each name is paired explicitly with its enumerator.
  static const Engine::FieldTable<OutlineSettings> table(
      {{"Position", &OutlineSettings::Position},
       {"Size", &OutlineSettings::Size},
       {"Thickness",
        &OutlineSettings::Thickness,
        {{"Thin", EOutlineThickness::Thin}, {"Fat", EOutlineThickness::Fat}, {"Middle", EOutlineThickness::Middle}}}});
  return table;
}

}  // namespace Game::Entities::Settings
