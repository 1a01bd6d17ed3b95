/*
 * Ties the record's members to their authored field names and derives from an authored record the
 * numbers one build type plays with.
 */
#include "kernel/GameManager/GameSettings.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/core/FieldTable.h"

namespace Game::Managers::GameManager {

const Engine::FieldTable<GameSettings>& GameSettings::Fields() {
  // Built on the first call and shared by later ones. The strings are the keys of the authored
  // data, so renaming one here means renaming it there too.
  static const Engine::FieldTable<GameSettings> table{
      {"MaxLevel", &GameSettings::MaxLevel},
      {"ChapterCount", &GameSettings::ChapterCount},
      {"ChapterLength", &GameSettings::ChapterLength},
      {"FirstBonusLevel", &GameSettings::FirstBonusLevel},
      {"LastBonusLevel", &GameSettings::LastBonusLevel},
      {"YurnBonusLevel", &GameSettings::YurnBonusLevel},
  };
  return table;
}

GameSettings GameSettings::ForBuildType(Configuration::GameBuildType buildType) const {
  using Configuration::GameBuildType;
  // The changes go into a copy, so the authored record can still be read unchanged afterwards.
  GameSettings settings = *this;
  switch (buildType) {
    case GameBuildType::Dalvo:
      settings.MaxLevel = 64;
      settings.ChapterCount = 4;
      return settings;
    case GameBuildType::Yurn:
    case GameBuildType::Tarnu:
    case GameBuildType::Bixo:
      settings.MaxLevel = 78;
      settings.ChapterCount = 5;
      return settings;
    case GameBuildType::All:
      return settings;
  }
  // The switch has no default, so a number cast from outside the enumeration ends up here.
  throw std::out_of_range(
      fmt::format("Specified argument was out of the range of valid values. (Parameter 'BuildType', actual value {})",
                  static_cast<int32_t>(buildType)));
}

}  // namespace Game::Managers::GameManager
