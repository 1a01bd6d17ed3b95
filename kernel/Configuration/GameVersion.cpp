/*
 * Maps the authored version record to its fields and formats the version for display. TypedVersion
 * picks the form by VersionType and leaves the shortening to ShortVersion.
 */
#include "kernel/Configuration/GameVersion.h"

#include "platform/core/FieldTable.h"

namespace Game::Configuration {

const Engine::FieldTable<GameVersion>& GameVersion::Fields() {
  // Built on the first call and shared by later ones.
  static const Engine::FieldTable<GameVersion> table{
      {"Version", &GameVersion::Version},
      {"VersionType",
       &GameVersion::VersionType,
       {{"QA", GameVersionType::QA}, {"Prod", GameVersionType::Prod}, {"Stage", GameVersionType::Stage}}},
      {"BuildType",
       &GameVersion::BuildType,
       {{"Dalvo", GameBuildType::Dalvo},
        {"Yurn", GameBuildType::Yurn},
        {"Tarnu", GameBuildType::Tarnu},
        {"Bixo", GameBuildType::Bixo},
        {"All", GameBuildType::All}}},
  };
  return table;
}

std::string GameVersion::ShortVersion() const {
  const size_t lastDot = Version.rfind('.');
  return lastDot == std::string::npos ? std::string() : Version.substr(0, lastDot);
}

std::string GameVersion::TypedVersion() const {
  // With Version "2.0.15", Prod gives "2.0", Stage "2.0.15S" and QA "2.0.15".
  switch (VersionType) {
    case GameVersionType::Prod: return ShortVersion();
    case GameVersionType::Stage: return Version + "S";
    case GameVersionType::QA:
    default: return Version;
  }
}

}  // namespace Game::Configuration
