/*
 * Picks one of four side offsets for a hint and binds those offsets to their keys in a table built
 * on first use.
 */
#include "kernel/Settings/HintSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

Engine::Vec3 HintSettings::GetPosition(UI::EHintPositionType type) const {
  switch (type) {
    case UI::EHintPositionType::Right:
      return RightPosition;
    case UI::EHintPositionType::Down:
      return DownPosition;
    case UI::EHintPositionType::Left:
      return LeftPosition;
    // Up has no case of its own and shares this branch with unlisted values, so every path returns
    // an offset. A new side added to the enumeration would land here until it gets a case.
    default:
      return UpPosition;
  }
}

const Engine::FieldTable<HintSettings>& HintSettings::Fields() {
  static const Engine::FieldTable<HintSettings> table({{"UpPosition", &HintSettings::UpPosition},
                                                       {"RightPosition", &HintSettings::RightPosition},
                                                       {"DownPosition", &HintSettings::DownPosition},
                                                       {"LeftPosition", &HintSettings::LeftPosition}});
  return table;
}

}  // namespace Game::Entities::Settings
