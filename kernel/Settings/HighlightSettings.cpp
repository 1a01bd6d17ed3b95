/*
 * Draws the wait between two highlights and binds the three settings to their text keys in a table
 * built once.
 */
#include "kernel/Settings/HighlightSettings.h"

#include "platform/core/FieldTable.h"
#include "platform/core/Random.h"

namespace Game::Entities::Settings {

// The lower bound goes first, though the fields are declared the other way round. With the
// defaults the draw lies between 20 and 30. Enabled is not consulted here.
float HighlightSettings::GetRandomTime(Engine::IRandom& random) const { return random.RangeFloat(TimeMin, TimeMax); }

const Engine::FieldTable<HighlightSettings>& HighlightSettings::Fields() {
  static const Engine::FieldTable<HighlightSettings> table({{"Enabled", &HighlightSettings::Enabled},
                                                            {"TimeMax", &HighlightSettings::TimeMax},
                                                            {"TimeMin", &HighlightSettings::TimeMin}});
  return table;
}

}  // namespace Game::Entities::Settings
