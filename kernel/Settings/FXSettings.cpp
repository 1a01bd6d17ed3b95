#include "kernel/Settings/FXSettings.h"

#include "platform/core/FieldTable.h"

namespace Game::Entities::Settings {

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
